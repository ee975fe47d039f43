/*
 * Moves a picture forward through four taps that must come in order. update gets a target number
 * from tappedTarget, ChangeAnimation accepts it only when it equals number, and the fourth
 * accepted tap schedules Win.
 */
#include "game/levels/level2_tutorial.h"

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/level1_tutorial.h"
#include "game/levels/wrong_move.h"

namespace game {

void Level2_Tutorial::start() { hideModePanels(); }

void Level2_Tutorial::update() {
  if (int id = tappedTarget(targets)) ChangeAnimation(id);
}

void Level2_Tutorial::ChangeAnimation(int id) {
  if (id > 4 || id != number) {
    // Ignored either way; a target whose turn is still to come may say so.
    if (answerWrongTaps && id > number && id <= static_cast<int>(targets.size()) && number <= 4) {
      if (WrongMove* w = WrongMove::Instance()) w->Tap(targets[id - 1].get());
    }
    return;
  }
  if (engine::Prefs::getInt(Constant::VibrateOff, 0) == 0) world().service<engine::Platform>()->vibrate(25);
  // After the fourth tap number is 5, which no id up to 4 can match, so Win is not scheduled
  // again.
  number = id + 1;
  // The id counts from 1 and the list from 0, with entry 0 as the starting state: by default tap 1
  // plays "2" and tap 4 plays "5".
  if (id >= 0 && id < static_cast<int>(anim_name.size())) {
    if (anim) anim->play(anim_name[id], 0, 0);
  } else {
    engine::log::error("Level2_Tutorial on '{}': no state for tap {}", gameObject()->name(), id);
  }
  if (id == 4) invoke("Win", 2.0f);
}

void Level2_Tutorial::Win() {
  GameManager::Instance()->PlaySoundWin();
  GamePlayManager::Instance()->WinLevel(1.0f);
}

}  // namespace game
