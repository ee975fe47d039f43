#include "engine/physics/physics_2d.h"

#include "engine/app/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance) {
  return Engine::has() ? Engine::get().physics().raycast(origin, direction, distance) : RaycastHit2D{};
}

Collider2D* Physics2D::overlapPoint(Vec2 point) {
  auto all = overlapPointAll(point);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point) {
  return Engine::has() ? Engine::get().physics().overlapPointAll(point) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::overlapCircle(Vec2 centre, float radius) {
  auto all = overlapCircleAll(centre, radius);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 centre, float radius) {
  return Engine::has() ? Engine::get().physics().overlapCircleAll(centre, radius) : std::vector<Collider2D*>{};
}

}  // namespace engine
