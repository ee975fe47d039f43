// A filled polygon outline in local units (either winding, no holes). Concave outlines and outlines
// of more than 8 vertices are split into convex pieces; an outline that crosses itself is logged and
// only partly covered.
#pragma once
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> pts);

 protected:
  void buildShapes(Vec2 scale, std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  // Decomposed in local units once per outline change: scaling keeps convex pieces convex.
  mutable std::vector<std::vector<Vec2>> pieces_;
  mutable bool piecesDirty_ = true;
};

}  // namespace engine
