/*
 * Yields one circle whose centre scales per axis but whose radius takes the larger axis: radius
 * 0.5 at scale (2, -3) becomes 1.5.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::setRadius(float r) {
  r = std::fabs(r);
  if (r == radius_) return;
  radius_ = r;
  markShapeDirty();
}

void CircleCollider2D::buildShapes(Vec2 scale, std::vector<ColliderShape>& out) const {
  float r = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
  if (!(r > 0)) return;
  out.push_back(ColliderShape::circle({offset().x * scale.x, offset().y * scale.y}, r));
}

}  // namespace engine
