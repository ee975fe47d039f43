/*
 * Runs a hint by enabling the object's Animator and ends it by disabling it; without an Animator
 * both calls do nothing.
 */
#include "game/levels/hint_object.h"

namespace game {

void HintObject::start() {
  _anim = gameObject()->getComponent<engine::Animator>();
  spriteHint = gameObject()->getComponent<engine::SpriteRenderer>();
}

void HintObject::CallHint() {
  if (_anim) _anim->setEnabled(true);
}

void HintObject::CancelHint() {
  if (!_anim || !_anim->isActiveAndEnabled()) return;
  if (spriteHint) spriteHint->setColor({1, 1, 1, 1});
  _anim->setEnabled(false);
}

}  // namespace game
