/*
 * Turns typed text into a level number and, when it is in range, stores it before asking
 * GamePlayManager to set the level up. Both buttons depend on lv, the last number parsed.
 */
#include "game/gameplay/hack_lv.h"

#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/gameplay_util.h"

namespace game {

bool Hack_LV::validLevel() const { return lv > 0 && lv <= GameManager::Instance()->maxLevel; }

void Hack_LV::jump(int level) {
  // Both jumps write the main-sequence level, also while a chapter is played.
  gp::prefs().setInt(Constant::CURRENTLEVEL, level);
  engine::log::info("developer jump to level {}", level);
  GamePlayManager::Instance()->SetupLevel();
}

void Hack_LV::btn() {
  std::string typed = txt ? txt->text() : std::string();
  std::optional<int> n = GamePlayManager::parseWholeNumber(typed);
  if (!n) {
    engine::log::info("developer jump: \"{}\" is not a level number; nothing changes", typed);
    return;
  }
  // Kept even when out of range, which blocks Next1lv too; text that does not parse leaves the
  // earlier number in force.
  lv = *n;
  if (validLevel()) jump(lv);
}

void Hack_LV::Next1lv() {
  if (validLevel()) jump(GamePlayManager::Instance()->currentLevel + 1);
}

}  // namespace game
