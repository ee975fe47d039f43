/*
 * On a physics step that sees a press, casts a ray 0.1 units down from the pressed world point and
 * logs the object it hits, with a second line when the tag is Imposter.
 */
#include "game/levels/raycast_click.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"

namespace game {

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
