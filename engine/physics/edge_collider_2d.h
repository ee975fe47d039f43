// An open polyline in local units, optionally fattened by `edgeRadius` (a drawn line touches what it
// visually covers). Points may change every frame (setPoints): when the new list only extends the
// old one, the fixtures of the existing part are kept, so a growing line stays cheap.
//
// Shapes: with a radius, a circle at every point and a thin box along every segment; without one,
// a Box2D edge per segment. A single point is a circle of the radius; no points, no shape. Points
// closer than half a centimetre to the previous one are skipped. A new collider has no points.
#pragma once
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> pts);
  int pointCount() const { return static_cast<int>(points_.size()); }
  float edgeRadius() const { return edgeRadius_; }
  void setEdgeRadius(float r);  // local units; negative is taken as zero

 protected:
  void buildShapes(Vec2 scale, std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Vec2> points_;
  float edgeRadius_ = 0;
};

}  // namespace engine
