// Hints: the hint button, the hint of each mode, the count of hints given and the repeating drag
// hint, and the first-move check that closes the early tutorials' help.
#include "engine/core/saturate.h"
#include "engine/platform/platform.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/gameplay_util.h"
#include "game/levels/eraser.h"
#include "game/levels/hint_object.h"
#include "game/levels/level_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/facebook_event_manager.h"

namespace game {

using gp::prefs;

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
  // Every hint marker of the level starts: those of its erasable pictures (each picture's
  // hintObject) and, in the scripted tutorials, the marker over the right choice.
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
      const engine::Vec3 off{lm->dragHintOffset.x, lm->dragHintOffset.y, 0};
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
