#include "engine/physics/edge_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinStep = 0.005f;    // world units between kept points (Box2D's linear slop)
constexpr float kMinRadius = 0.005f;  // thinner than this, a radius is no radius
}  // namespace

void EdgeCollider2D::setPoints(std::vector<Vec2> pts) {
  if (pts == points_) return;
  points_ = std::move(pts);
  markShapeDirty();
}

void EdgeCollider2D::setEdgeRadius(float r) {
  r = r > 0 ? r : 0;
  if (r == edgeRadius_) return;
  edgeRadius_ = r;
  markShapeDirty();
}

void EdgeCollider2D::buildShapes(Vec2 scale, std::vector<ColliderShape>& out) const {
  // The shape list only ever appends when points are appended, so a growing line keeps its fixtures.
  const float r = edgeRadius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
  const bool fat = r >= kMinRadius;
  Vec2 last;
  int kept = 0;
  for (Vec2 p : points_) {
    Vec2 q{(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y};
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
    if (kept > 0 && (q - last).sqrLength() < kMinStep * kMinStep) continue;
    if (kept > 0) {
      if (fat) {
        Vec2 d = (q - last).normalized();
        Vec2 n{-d.y * r, d.x * r};
        Vec2 quad[4] = {last - n, q - n, q + n, last + n};
        out.push_back(ColliderShape::polygon(quad, 4));
        out.push_back(ColliderShape::circle(q, r));
      } else {
        if (kept == 1) out.pop_back();  // the lone point's circle gives way to segments
        out.push_back(ColliderShape::edge(last, q));
      }
    } else {
      out.push_back(ColliderShape::circle(q, std::max(r, kMinRadius)));
    }
    last = q;
    ++kept;
  }
}

}  // namespace engine
