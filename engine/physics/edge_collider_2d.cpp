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

void EdgeCollider2D::addPoint(Vec2 p) {
  points_.push_back(p);
  markShapesAppended();
}

void EdgeCollider2D::buildShapes(Vec2 scale, std::vector<ColliderShape>& out) const {
  builtPoints_ = 0;
  builtKept_ = 0;
  builtLast_ = {};
  shapesFrom(0, scale, out);
}

bool EdgeCollider2D::appendShapes(Vec2 scale, std::vector<ColliderShape>& out) const {
  if (!(scale == builtScale_) || builtPoints_ > points_.size()) return false;
  const float r = edgeRadius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
  // Without a radius the lone point's circle gives way to the first segment: that is no append.
  if (r < kMinRadius && builtKept_ == 1) return false;
  shapesFrom(builtPoints_, scale, out);
  return true;
}

void EdgeCollider2D::shapesFrom(size_t from, Vec2 scale, std::vector<ColliderShape>& out) const {
  // The shape list only ever appends when points are appended, so a growing line keeps its fixtures.
  const float r = edgeRadius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
  const bool fat = r >= kMinRadius;
  Vec2 last = builtLast_;
  int kept = builtKept_;
  for (size_t i = from; i < points_.size(); ++i) {
    Vec2 p = points_[i];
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
  builtPoints_ = points_.size();
  builtLast_ = last;
  builtKept_ = kept;
  builtScale_ = scale;
}

}  // namespace engine
