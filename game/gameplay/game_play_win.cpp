// Win handling and advancing: the success mark and emoji, progress keys, the level finish
// report, the Next and double-coins buttons, the end-of-content notices and the chapter popups.
#include <algorithm>
#include <cctype>

#include "engine/core/saturate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/constant.h"
#include "game/core/escape_manager.h"
#include "game/core/game_manager.h"
#include "game/core/show.h"
#include "game/effects/animation_popup.h"
#include "game/effects/diamond_effect.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_triggers.h"
#include "game/meta/ui_login_7day.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_catalogue.h"
#include "game/services/facebook_event_manager.h"
#include "game/services/tracker.h"

namespace game {

namespace {
engine::PrefsStore& prefs() { return *engine::Prefs::store(); }
int loginDay() { return UILogin7Day::instance ? UILogin7Day::instance->countLogin : 0; }
std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}
}  // namespace

void GamePlayManager::WinLevel(float timeDelay) {
  gameState = GameState::Win;
  show(tutorial_lv1, false);
  show(tutorial_lv3, false);
  show(modeXray_Glass, false);
  if (fxWin) {
    // The burst comes from the success mark, beside the picture's payoff rather than over it.
    if (levelManager && levelManager->iconSuccess)
      fxWin->transform().setPosition(levelManager->iconSuccess->transform().position());
    fxWin->gameObject()->setActive(true);
    fxWin->play();
  }
  show(btnHint, false);
  LevelManager* lm = levelManager.get();
  if (iconSuccess && lm && lm->iconSuccess) {
    iconSuccess->transform().setPosition(lm->iconSuccess->transform().position());
    show(iconSuccess, true);
  }
  ShowEmoji();

  // Milestones of the first run and of the first login day.
  auto& p = prefs();
  struct Milestone { int level; bool firstRunRule; ML_EVENT_TYPE first, always; };
  static const Milestone kMilestones[] = {
      {30, true, ML_EVENT_TYPE::fs3_level_up_31_s1, ML_EVENT_TYPE::fs3_level_up_31},
      {38, true, ML_EVENT_TYPE::fs3_level_up_39_s1, ML_EVENT_TYPE::fs3_level_up_39},
      {51, true, ML_EVENT_TYPE::fs3_level_up_52_s1, ML_EVENT_TYPE::fs3_level_up_52},
      {57, false, ML_EVENT_TYPE::fs3_level_up_58_d0, ML_EVENT_TYPE::fs3_level_up_58},
      {69, false, ML_EVENT_TYPE::fs3_level_up_70_d0, ML_EVENT_TYPE::fs3_level_up_70},
      {75, false, ML_EVENT_TYPE::fs3_level_up_76_d0, ML_EVENT_TYPE::fs3_level_up_76},
  };
  for (const Milestone& m : kMilestones) {
    if (m.level != currentLevel) continue;
    bool first = m.firstRunRule ? p.getInt(Constant::CPA_COUNT_SESSION, 0) == 1 : loginDay() == 1;
    if (first) Tracker::LogEventML(m.first);
    Tracker::LogEventML(m.always);
  }

  // The mode's input stops.
  if (gameMode == GameMode::Drag && modeDrag_corou) {
    stopRoutine(modeDrag_corou);
    modeDrag_corou = {};
    show(modeDrag_Tut, false);
  }
  if (gameMode == GameMode::Search) show(modeSearch_Glass, false);
  if (gameMode == GameMode::Delete) show(modeDelete_onMouseEvent, false);

  invoke("ShowButtonNext", timeDelay);

  GameManager* gm = GameManager::Instance();
  if (isMainSequence(gm->currentChapter)) {
    if (currentLevel < gm->maxLevel) p.setInt(Constant::CURRENTLEVEL, currentLevel + 1);
    if (currentLevel >= p.getInt(Constant::MAXLEVEL, 1)) {
      p.setInt(Constant::MAXLEVEL, currentLevel + 1);
      std::string winEvent = "WinLevel_" + std::to_string(currentLevel) + "_Day" + std::to_string(loginDay());
      engine::log::debug("MaxLevel :{}", currentLevel + 1);
      engine::log::debug("{}", winEvent);
      engine::log::debug("USER_PROPERTIES_UnlockLevel :{}", currentLevel);
      USER_PROPERTIES prop;
      prop.user_properties = USER_PROPERTIES_TYPE::unlock_level;
      prop.value = std::to_string(currentLevel + 1);
      Tracker::SetUserProperties(prop);
      if (loginDay() <= 2) gm->LogEventFirebase(winEvent);
    }
    if (currentLevel == 90 && p.getInt(Constant::FB_EVENT_LEVEL90, 0) == 0) {
      p.setInt(Constant::FB_EVENT_LEVEL90, 1);
      std::string ev = std::string(Constant::FB_EVENT_LEVEL90) + "_Day" + std::to_string(loginDay());
      gm->LogEventFirebase(ev);
      FacebookEventManager::Instance()->LogEventFacebook(ev);
    }
    Feature_LEVEL_STATUS finish;
    finish.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_finish;
    finish.use_help = useHint ? Feature_LEVEL_STATUS::USE_HELP::_yes : Feature_LEVEL_STATUS::USE_HELP::_no;
    finish.level = std::to_string(currentLevel);
    finish.duration = events::floatText(static_cast<float>(engine::Time::time()) - time);
    Tracker::LogEvent(finish);
  } else {
    std::string chapter = chapterName(gm->currentChapter);
    const DataChapter* cd = gm->chapterData(gm->currentChapter);
    int chapterMax = cd ? cd->maxLevel : 0;
    if (currentLevel < chapterMax) p.setInt(Constant::CURRENTLEVEL_CHAPTER + chapter, currentLevel + 1);
    std::string maxKey = Constant::MAXLEVEL_CHAPTER + chapter;
    if (currentLevel >= p.getInt(maxKey, 1)) {
      p.setInt(maxKey, currentLevel + 1);
      engine::log::debug("MaxLevel :{}", currentLevel + 1);
    }
  }

  if (p.getInt(Constant::KeyStar, 0) <= 4 && (currentLevel == 15 || currentLevel % 50 == 0)) ShowPopRateUs();
}

void GamePlayManager::ShowEmoji() {
  LevelManager* lm = levelManager.get();
  if (!fx_emoji || !lm) return;
  fx_emoji->gameObject()->setActive(true);
  size_t i = static_cast<size_t>(lm->typeEmoji);
  if (i < listMaterialEmoji.size() && listMaterialEmoji[i]) fx_emoji->setSprite(listMaterialEmoji[i]);
  if (lm->posEmoji) {
    fx_emoji->transform().setPosition(lm->posEmoji->transform().position());
  } else {
    bool left = engine::Random::range(0, 2) == 1;
    fx_emoji->transform().setPosition({left ? -2.2f : 2.2f, 3.5f, 0});
  }
  fx_emoji->play();
}

void GamePlayManager::ShowButtonNext() {
  if (gameState != GameState::Win) return;
  show(btnNext, true);
  show(btn_x2coin, true);
  show(UINextBuilding, true);
  show(UINextNoBuilding, false);
}

void GamePlayManager::ClickButtonNext() { nextLevel(1); }

void GamePlayManager::Sussces_X2Coin() { nextLevel(2); }

void GamePlayManager::X2COin() {
  GameManager::Instance()->PLaySoundButton();
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowRewardVideo(AdsManager::bind(this, &GamePlayManager::Sussces_X2Coin), "x2coin");
  else
    AdsManager::ShowMessage(Constant::NOTI_NO_INTERNET);  // no ad service in this scene set-up
}

void GamePlayManager::nextLevel(int count) {
  GameManager* gm = GameManager::Instance();
  gm->PLaySoundButton();
  gm->PlaySoundNext();
  if (fx_emoji) {
    fx_emoji->stop();
    fx_emoji->gameObject()->setActive(false);
  }
  DiamondEffect::Instance()->StartFlyDiamond(count);
  if (isMainSequence(gm->currentChapter)) {
    if (currentLevel >= gm->maxLevel) {
      show(commingSoon, true);
      invoke("HideCommingSoon", 3.0f);
      return;
    }
  } else {
    const DataChapter* cd = gm->chapterData(gm->currentChapter);
    if (currentLevel >= (cd ? cd->maxLevel : 0)) {
      CompleteChapter();
      return;
    }
  }
  if (clickNext) return;
  clickNext = true;
  show(transitionNext, true);
  SetupLevel();
  startRoutine(DeactiveObj(transitionNext));
}

engine::Routine GamePlayManager::DeactiveObj(ObjRef obj) {
  co_await engine::WaitForSeconds{0.5f};
  show(obj, false);
}

void GamePlayManager::HideCommingSoon() { show(commingSoon, false); }

void GamePlayManager::CompleteChapter() {
  show(popupCompleteChapter, true);
  if (contentPopupCompleteChapter)
    AnimationPopup::Instance()->ShowPopup(contentPopupCompleteChapter.get(), TypePopup::Scale, 0.25f);
  GameManager* gm = GameManager::Instance();
  size_t i = static_cast<size_t>(gm->currentChapter);
  if (avatarChapter && i < listAvatarChapter.size() && listAvatarChapter[i]) avatarChapter->setSprite(listAvatarChapter[i]);
  if (textChapter) textChapter->setText(upper(chapterName(gm->currentChapter)));
}

void GamePlayManager::ClickButtonCompleteChapter() {
  GameManager* gm = GameManager::Instance();
  gm->PLaySoundButton();
  gm->currentChapter = Chapter::Max;
  gm->LoadScene("GamePlay");
}

void GamePlayManager::ShowPopupUnlockChapter() {
  show(popupUnlockChapter, true);
  if (contentPopupUnlockChapter)
    AnimationPopup::Instance()->ShowPopup(contentPopupUnlockChapter.get(), TypePopup::Scale, 0.25f);
}

void GamePlayManager::CLickButtonLaterChapter() {
  if (contentPopupUnlockChapter)
    AnimationPopup::Instance()->HidePopup(contentPopupUnlockChapter.get(), TypePopup::Scale, 0.25f);
}

void GamePlayManager::ShowPopRateUs() {
  EscapeManager::Instance()->ChangeCurrentPopup(CurrentPopup::PopupRate);
  closeRate = false;
  show(popupRate, true);
  if (contentPopRate) AnimationPopup::Instance()->ShowPopup(contentPopRate.get(), TypePopup::Scale, 0.25f);
  show(Rate, true);
  show(Rate_success, false);
  for (auto& s : _Star) if (s && starOff) s->setSprite(starOff);
}

void GamePlayManager::Rate_Star(int index) {
  GameManager::Instance()->PLaySoundButton();
  prefs().setInt(Constant::KeyStar, index);
  for (size_t i = 0; i < _Star.size(); ++i) {
    if (!_Star[i]) continue;
    auto& pic = static_cast<int>(i) < index ? starOn : starOff;
    if (pic) _Star[i]->setSprite(pic);
  }
  if (index > 4) {
    auto& platform = *world().service<engine::Platform>();
    platform.openURL("market://details?id=" + platform.appIdentifier());
  }
  startRoutine(thankForRating());
}

engine::Routine GamePlayManager::thankForRating() {
  co_await engine::WaitForSeconds{1.0f};
  show(Rate, false);
  show(Rate_success, true);
  co_await engine::WaitForSeconds{0.5f};
  if (!closeRate) ClosePopRate();
}

void GamePlayManager::ClosePopRate() {
  GameManager::Instance()->PLaySoundButton();
  EscapeManager::Instance()->ChangeCurrentPopup(CurrentPopup::GamePlay);
  closeRate = true;
  if (contentPopRate) AnimationPopup::Instance()->HidePopup(contentPopRate.get(), TypePopup::Scale, 0.25f);
  else show(popupRate, false);
}

// ---- hints ----

void GamePlayManager::ClickButtonHint() {
  GameManager* gm = GameManager::Instance();
  gm->PLaySoundButton();
  if (isMainSequence(gm->currentChapter) && currentLevel == 2) {
    // The level-2 hint is the free lesson in using hints: not counted, no video.
    show(btnHint, false);
    if (levelManager) levelManager->ShowHintDraw();
    show(tutorial_lv2, false);
    showTutLv2 = false;
    return;
  }
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowRewardVideo(AdsManager::bind(this, &GamePlayManager::ShowHintSuccess), Constant::REWARDADS_HINT);
  else
    AdsManager::ShowMessage(Constant::NOTI_NO_INTERNET);  // no ad service in this scene set-up
}

void GamePlayManager::ShowHintSuccess() {
  useHint = true;
  show(btnHint, false);
  LevelManager* lm = levelManager.get();
  switch (gameMode) {
    case GameMode::Draw:
      if (lm) lm->ShowHintDraw();
      break;
    case GameMode::Delete:
      giveDeleteHint();
      break;
    case GameMode::Search:
      isShowHint = true;
      if (lm) lm->ShowHintSearch();
      break;
    case GameMode::Drag:
      modeDrag_corou = startRoutine(ShowTutDrag());
      break;
    case GameMode::Xray:
      isShowHint = true;
      if (lm) lm->ShowHintXray();
      break;
  }
  auto& p = prefs();
  int n = p.getInt(Constant::CountRewardAds, 0);
  p.setInt(Constant::CountRewardAds, engine::saturatingAdd(n, 1));
  const char* key = n == 2 ? Constant::FB_EVENT_REWARD3 : n == 4 ? Constant::FB_EVENT_REWARD5 : nullptr;
  if (key && p.getInt(key, 0) == 0) {
    p.setInt(key, 1);
    GameManager::Instance()->LogEventFirebase(key);
    FacebookEventManager::Instance()->LogEventFacebook(key);
  }
}

void GamePlayManager::giveDeleteHint() {
  // Every erasable picture of the level that carries a hint marker starts it.
  if (!levelManager) return;
  std::vector<HintObject*> markers;
  levelManager->gameObject()->getComponentsInChildren<HintObject>(markers, true);
  for (HintObject* h : markers) h->CallHint();
}

void GamePlayManager::CheckHintTut() {
  isShowHint = false;
  show(tutorial_lv7, false);
  show(tutorial_lv8, false);
  show(tutorial_lv11, false);
  show(tutorial_lv16, false);
}

engine::Routine GamePlayManager::ShowTutDrag() {
  for (;;) {
    if (gameState != GameState::Playing || !useHint) co_return;
    LevelManager* lm = levelManager.get();
    if (lm && lm->itemDrag && lm->posSuccessDrag && modeDrag_Tut) {
      engine::Vec3 off{0.55f, -0.45f, 0};
      modeDrag_Tut->transform().setPosition(lm->itemDrag->transform().position() + off);
      modeDrag_Tut->setActive(true);
      ObjRef hand = modeDrag_Tut;
      engine::tween::move(modeDrag_Tut.get(), lm->posSuccessDrag->transform().position() + off, 2.5f).onComplete([hand] {
        if (hand) hand->setActive(false);
      });
    }
    co_await engine::WaitForSecondsRealtime{5.0f};
  }
}

}  // namespace game
