/*
 * Ties a collider's lifecycle to the physics world and answers bounds and point queries from its
 * Box2D body. The first enable creates the body; disabling keeps it but takes the collider out of
 * contacts and queries, and destruction releases it. Both queries sync first, so pending geometry
 * and transform changes count.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider2D::~Collider2D() {
  // Components built from a file that failed to load never get onDestroy: release here too.
  if (physics_) physics_->release(*this);
}

void Collider2D::setOffset(Vec2 o) {
  if (o == offset_) return;
  offset_ = o;
  markShapeDirty();
}

void Collider2D::onEnable() {
  PhysicsWorld* physics = gameObject() ? world().service<PhysicsWorld>() : nullptr;
  if (!physics) {
    log::warn("{} on '{}' enabled without an engine: it takes part in no contact", typeName(),
              gameObject() ? gameObject()->name() : "?");
    return;
  }
  physics->attach(*this);
}

void Collider2D::onDisable() {
  if (physics_) physics_->detach(*this);
}

void Collider2D::onDestroy() {
  // Release clears physics_ once the body is gone, so the destructor does not release a second
  // time.
  if (physics_) physics_->release(*this);
}

Rect Collider2D::bounds() const {
  if (!inPhysicsWorld()) return {};
  physics_->sync(const_cast<Collider2D&>(*this));  // bounds follow the transform as it is now
  const b2Transform& xf = body_->GetTransform();
  if (built_.empty()) return {xf.p.x, xf.p.y, 0, 0};
  float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
  for (const ColliderShape& s : built_) {
    // A circle lists only its centre, so the radius must widen the box: centre x 2 with radius 0.5
    // spans 1.5 to 2.5.
    float pad = s.kind == ColliderShape::Kind::Circle ? s.radius : 0.0f;
    for (int i = 0; i < s.count; ++i) {
      b2Vec2 w = b2Mul(xf, b2Vec2(s.points[i].x, s.points[i].y));
      lx = std::min(lx, w.x - pad);
      ly = std::min(ly, w.y - pad);
      hx = std::max(hx, w.x + pad);
      hy = std::max(hy, w.y + pad);
    }
  }
  return {lx, ly, hx - lx, hy - ly};
}

bool Collider2D::overlapPoint(Vec2 world) const {
  if (!inPhysicsWorld()) return false;
  physics_->sync(const_cast<Collider2D&>(*this));
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(world.x, world.y))) return true;
  return false;
}

}  // namespace engine
