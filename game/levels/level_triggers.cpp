/*
 * Turns contacts with the drawn line into level events and switches small effects on and off.
 * Point and Wall filter their contacts through isLine, then act on the shared LevelManager, which
 * must exist by then. Point and HintObject look up their animator in start(); without one, their
 * animation calls do nothing.
 */
#include "game/levels/level_triggers.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/levels/level_manager.h"

namespace game {

namespace {
bool isLine(engine::Collider2D* other) {
  return other && other->gameObject() && other->gameObject()->compareTag("line");
}
}  // namespace

void Point::start() { anim = gameObject()->getComponent<engine::Animator>(); }

// Keeps no memory of earlier contacts: two entries of line colliders into the same marker add 2.
void Point::onTriggerEnter2D(engine::Collider2D* other) {
  if (isLine(other)) LevelManager::Instance()->presentcount += 1;
}

// The repeat finds its target by this string, so it must match the name PlayAnim is registered
// under.
void Point::CallAnim(float time, float timeloop) { invokeRepeating("PlayAnim", time, timeloop); }

void Point::PlayAnim() {
  if (gameObject()->activeInHierarchy() && anim) anim->play("PointAnimation", 0, 0);
}

void Wall::onTriggerEnter2D(engine::Collider2D* other) {
  if (isLine(other)) LevelManager::Instance()->CollisionWall();
}

void HintObject::start() {
  _anim = gameObject()->getComponent<engine::Animator>();
  spriteHint = gameObject()->getComponent<engine::SpriteRenderer>();
}

void HintObject::CallHint() {
  if (_anim) _anim->setEnabled(true);
}

// Does nothing if the hint is already off. Otherwise the colour returns to opaque white, whatever
// tint the animation had reached.
void HintObject::CancelHint() {
  if (!_anim || !_anim->isActiveAndEnabled()) return;
  if (spriteHint) spriteHint->setColor({1, 1, 1, 1});
  _anim->setEnabled(false);
}

void LevelControl::CallWin() {
  if (_anim) _anim->setBool("isWin", true);
  if (_contentObj) _contentObj->setActive(false);
  if (_winObj) _winObj->setActive(true);
}

// Probes 0.1 units straight down from the pressed point; a hit is logged and changes nothing in
// the level.
void RaycastClick::fixedUpdate() {
  if (!engine::Input::pointerDown()) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vec3 p = cam->screenToWorld(engine::Input::pointerPosition());
  auto hit = engine::Physics2D::raycast(p.xy(), {0, -1}, 0.1f);
  if (!hit) return;
  engine::log::debug("Hit {}", hit.collider->gameObject()->name());
  if (hit.collider->gameObject()->compareTag("Imposter")) engine::log::debug("Click Imposter");
}

}  // namespace game
