/*
 * Shows a bubble once per stored key. While it is hidden, update waits for a playing level of the
 * right mode and an unused key; while it shows, update only looks for a reason to hide it.
 */
#include "game/levels/first_time_tip.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/level_manager.h"

namespace game {

void FirstTimeTip::start() {
  if (bubble) bubble->setActive(false);
  if (key.empty()) engine::log::warn("first-time tip '{}' has no key; it will not show", gameObject()->name());
}

void FirstTimeTip::update() {
  if (!bubble || key.empty()) return;
  GamePlayManager* gpm = GamePlayManager::Instance();
  bool here = gpm->gameMode == mode && gpm->gameState == GameState::Playing && gpm->levelManager;
  if (showing_) {
    if (!here || engine::Input::pointerDown()) {
      bubble->setActive(false);
      showing_ = false;
    }
    return;
  }
  if (!here) return;
  engine::PrefsStore& prefs = *engine::Prefs::store();
  if (prefs.hasKey(key)) return;
  // Stored on showing, not on dismissal, so a level left early still uses up the tip.
  prefs.setInt(key, 1);
  bubble->setActive(true);
  showing_ = true;
}

}  // namespace game
