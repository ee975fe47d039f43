// Win handling and advancing: the success mark and emoji, progress keys, the level finish
// report, the Next and double-coins buttons, the end-of-content notices and the chapter popups.
#include <algorithm>
#include <cctype>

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
#include "game/gameplay/gameplay_util.h"
#include "game/levels/level_manager.h"
#include "game/meta/ui_login_7day.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_catalogue.h"
#include "game/services/facebook_event_manager.h"
#include "game/services/tracker.h"

namespace game {

using gp::prefs;

namespace {
// The login day count of this run, or nothing when no live login counter exists (then the
// day-based events are left out, never sent as day 0).
std::optional<int> loginDay() {
  UILogin7Day* c = UILogin7Day::instance.get();
  if (!c || c->isPendingDestroy()) return std::nullopt;
  return c->countLogin;
}
std::string upper(std::string s) {
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which a
  // plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}
}  // namespace

void GamePlayManager::WinLevel(float timeDelay) {
  // ShowButtonNext checks this state when its delayed call arrives, so it must be set before that
  // call is due.
  gameState = GameState::Win;
  // Every first-time tip goes with the win, so none sits over the win panel.
  for (ObjRef* tip : {&tutorial_lv1, &tutorial_lv3, &tutorial_lv7, &tutorial_lv8, &tutorial_lv11, &tutorial_lv16})
    show(*tip, false);
  show(modeXray_Glass, false);
  if (fxWin) {
    // The burst comes from the success mark, beside the picture's payoff rather than over it.
    if (levelManager && levelManager->iconSuccess)
      fxWin->transform().setPosition(levelManager->iconSuccess->transform().position());
    // The effect object is switched on before play, since SetupLevel leaves it inactive at the
    // start of each level.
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

  auto& p = prefs();
  for (ML_EVENT_TYPE m : events::levelUpMilestones(currentLevel, p.getInt(Constant::CPA_COUNT_SESSION, 0), loginDay()))
    Tracker::LogEventML(m);

  // The mode's input stops.
  if (gameMode == GameMode::Drag && modeDrag_corou) {
    // The drag hint's routine is stopped and its handle cleared, so the hint does not go on
    // running over the win and no stale handle is stopped later.
    stopRoutine(modeDrag_corou);
    modeDrag_corou = {};
    show(modeDrag_Tut, false);
  }
  if (gameMode == GameMode::Search) show(modeSearch_Glass, false);
  if (gameMode == GameMode::Delete) show(modeDelete_onMouseEvent, false);

  // The method is looked up by its name as text, so renaming ShowButtonNext means changing this
  // string too.
  invoke("ShowButtonNext", timeDelay);

  GameManager* gm = GameManager::Instance();
  if (isMainSequence(gm->currentChapter)) {
    // Progress is stored at the win, not at the Next click, because SetupLevel reads this key to
    // choose what to load. With a maxLevel of 100, winning 99 stores 100, and winning 100 leaves
    // the key alone.
    if (currentLevel < gm->maxLevel) p.setInt(Constant::CURRENTLEVEL, currentLevel + 1);
    // MAXLEVEL only moves up: with 8 stored, winning 8 stores 9, while replaying 5 changes nothing
    // and sends no unlock events. Unlike CURRENTLEVEL it is not capped, so it ends one past the
    // last level.
    if (currentLevel >= p.getInt(Constant::MAXLEVEL, 1)) {
      p.setInt(Constant::MAXLEVEL, currentLevel + 1);
      std::optional<int> day = loginDay();
      engine::log::debug("MaxLevel :{}", currentLevel + 1);
      if (day) engine::log::debug("{}", events::winLevel(currentLevel, *day));
      engine::log::debug("USER_PROPERTIES_UnlockLevel :{}", currentLevel);
      Tracker::SetUserProperties(events::unlockLevel(currentLevel + 1));
      // The event goes out only for day counts up to 2, and not at all when no day is known.
      if (day && *day <= 2) gm->LogEventFirebase(events::winLevel(currentLevel, *day));
    }
    if (currentLevel == 90 && p.getInt(Constant::FB_EVENT_LEVEL90, 0) == 0) {
      std::optional<int> day = loginDay();
      if (day) {
        // The guard is set only once the event can carry its day, so it is not lost for good.
        p.setInt(Constant::FB_EVENT_LEVEL90, 1);
        std::string ev = events::completedLevel90(*day);
        gm->LogEventFirebase(ev);
        FacebookEventManager::Instance()->LogEventFacebook(ev);
      }
    }
    Feature_LEVEL_STATUS finish;
    finish.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_finish;
    finish.use_help = useHint ? Feature_LEVEL_STATUS::USE_HELP::_yes : Feature_LEVEL_STATUS::USE_HELP::_no;
    finish.level = std::to_string(currentLevel);
    // SetupLevel stores the start in time as its last step, so the duration is the seconds from
    // the end of set-up to this win.
    finish.duration = events::floatText(static_cast<float>(engine::Time::time()) - time);
    Tracker::LogEvent(finish);
  } else {
    std::string chapter = chapterName(gm->currentChapter);
    const DataChapter* cd = gm->chapterData(gm->currentChapter);
    // Without chapter data the maximum is 0, so the current level does not advance; nextLevel
    // falls back to the same 0 and opens the chapter's end.
    int chapterMax = cd ? cd->maxLevel : 0;
    if (currentLevel < chapterMax) p.setInt(Constant::CURRENTLEVEL_CHAPTER + chapter, currentLevel + 1);
    std::string maxKey = Constant::MAXLEVEL_CHAPTER + chapter;
    if (currentLevel >= p.getInt(maxKey, 1)) {
      p.setInt(maxKey, currentLevel + 1);
      engine::log::debug("MaxLevel :{}", currentLevel + 1);
    }
  }

  // Asks for a rating at level 15 and at multiples of 50 (50, 100, 150), in chapters as well as
  // the main sequence, until 5 stars have been stored. A player who gave 4 or fewer is asked
  // again.
  if (p.getInt(Constant::KeyStar, 0) <= 4 && (currentLevel == 15 || currentLevel % 50 == 0)) ShowPopRateUs();
}

void GamePlayManager::ShowEmoji() {
  LevelManager* lm = levelManager.get();
  if (!fx_emoji || !lm) return;
  fx_emoji->gameObject()->setActive(true);
  size_t i = static_cast<size_t>(lm->typeEmoji);
  // A type without a picture in the list keeps the sprite already set, and the emoji still plays.
  if (i < listMaterialEmoji.size() && listMaterialEmoji[i]) fx_emoji->setSprite(listMaterialEmoji[i]);
  if (lm->posEmoji) {
    // A level may fix the emoji's place with posEmoji; otherwise it appears at height 3.5, 2.2
    // units left or right of the centre by chance.
    fx_emoji->transform().setPosition(lm->posEmoji->transform().position());
  } else {
    bool left = engine::Random::range(0, 2) == 1;
    fx_emoji->transform().setPosition({left ? -2.2f : 2.2f, 3.5f, 0});
  }
  fx_emoji->play();
}

void GamePlayManager::ShowButtonNext() {
  // The call comes after a delay, and SetupLevel may have put the state back to Playing by then;
  // the buttons must not appear over a level in play.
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
  // The doubled reward is passed to the ad call as a callback, so this method itself neither pays
  // nor advances. Without an ad service the player gets a message and stays on the win panel.
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowRewardVideo(AdsManager::bind(this, &GamePlayManager::Sussces_X2Coin), "x2coin");
  else
    AdsManager::ShowMessage(Constant::NOTI_NO_INTERNET);  // no ad service in this scene set-up
}

// Shared by both ways forward: count is 1 for plain Next and 2 after the x2 button, and is handed
// to the diamond effect. The last level pays too, because the effect starts before the
// end-of-content checks return.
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
      // After the last main level there is nothing to load, so a notice shows for 3 seconds and
      // the finished level stays in place.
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
  // The cover goes up before SetupLevel destroys the old level and loads the next, and DeactiveObj
  // takes it away half a second later.
  show(transitionNext, true);
  SetupLevel();
  startRoutine(DeactiveObj(transitionNext));
}

// The handle is taken by value so that the coroutine keeps its own copy across the wait; a
// reference could dangle by the time it resumes.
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
  // The chapter's enum value is the index into listAvatarChapter, so the list must follow the
  // enum's order; a missing entry leaves the avatar as it was.
  if (avatarChapter && i < listAvatarChapter.size() && listAvatarChapter[i]) avatarChapter->setSprite(listAvatarChapter[i]);
  if (textChapter) textChapter->setText(upper(chapterName(gm->currentChapter)));
}

void GamePlayManager::ClickButtonCompleteChapter() {
  GameManager* gm = GameManager::Instance();
  gm->PLaySoundButton();
  // The chapter is changed before the scene loads, because level set-up reads currentChapter to
  // choose the template and the progress key.
  gm->currentChapter = Chapter::Max;
  gm->LoadScene("GamePlay");
}

void GamePlayManager::ShowPopupUnlockChapter() {
  // The popup's root is shown before its content is animated, so that the scaling plays on a
  // visible object.
  show(popupUnlockChapter, true);
  if (contentPopupUnlockChapter)
    AnimationPopup::Instance()->ShowPopup(contentPopupUnlockChapter.get(), TypePopup::Scale, 0.25f);
}

void GamePlayManager::CLickButtonLaterChapter() {
  if (contentPopupUnlockChapter)
    AnimationPopup::Instance()->HidePopup(contentPopupUnlockChapter.get(), TypePopup::Scale, 0.25f);
}

}  // namespace game
