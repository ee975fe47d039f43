/*
 * Turns a local size and offset into one four-cornered polygon; a changed size only marks the
 * shape dirty, and the physics world rebuilds the fixtures at its next sync.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

namespace engine {

void BoxCollider2D::setSize(Vec2 s) {
  s = {std::fabs(s.x), std::fabs(s.y)};
  if (s == size_) return;
  size_ = s;
  markShapeDirty();
}

void BoxCollider2D::buildShapes(Vec2 scale, std::vector<ColliderShape>& out) const {
  Vec2 half{std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
  // The negated tests also catch NaN, which would pass a plain <= 0 check.
  if (!(half.x > 0) || !(half.y > 0)) return;
  Vec2 c{offset().x * scale.x, offset().y * scale.y};
  Vec2 corners[4] = {{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y - half.y},
                     {c.x + half.x, c.y + half.y}, {c.x - half.x, c.y + half.y}};
  out.push_back(ColliderShape::polygon(corners, 4));
}

}  // namespace engine
