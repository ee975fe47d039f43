/*
 * Static query entry points that forward to the physics world of the active World. The lookup runs
 * on each call, so nothing is cached across a change of active world; with no world or no physics
 * service, the result is an empty hit, an empty list or null.
 */
#include "engine/physics/physics_2d.h"

#include "engine/object/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
PhysicsWorld* physics() {
  const World* world = World::active();
  return world ? world->service<PhysicsWorld>() : nullptr;
}
}  // namespace

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance) {
  PhysicsWorld* p = physics();
  return p ? p->raycast(origin, direction, distance) : RaycastHit2D{};
}

Collider2D* Physics2D::overlapPoint(Vec2 point) {
  auto all = overlapPointAll(point);
  // The whole sorted list is built first; its front has the lowest z, or the lower id on a tie.
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point) {
  PhysicsWorld* p = physics();
  return p ? p->overlapPointAll(point) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::overlapCircle(Vec2 centre, float radius) {
  auto all = overlapCircleAll(centre, radius);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 centre, float radius) {
  PhysicsWorld* p = physics();
  return p ? p->overlapCircleAll(centre, radius) : std::vector<Collider2D*>{};
}

}  // namespace engine
