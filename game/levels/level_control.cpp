/*
 * Switches a level from its content to its win picture, skipping references that are not set.
 */
#include "game/levels/level_control.h"

namespace game {

void LevelControl::CallWin() {
  if (_anim) _anim->setBool("isWin", true);
  if (_contentObj) _contentObj->setActive(false);
  if (_winObj) _winObj->setActive(true);
}

}  // namespace game
