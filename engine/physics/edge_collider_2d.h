// An open polyline in local units, optionally fattened by `edgeRadius` (a drawn line touches what it
// visually covers). Points may change every frame (setPoints); a growing line adds its new point
// with addPoint, which gives the physics world that point's shapes only, so a frame of drawing
// costs the same at 10 points and at 1,000.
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
  void addPoint(Vec2 p);
  int pointCount() const { return static_cast<int>(points_.size()); }
  float edgeRadius() const { return edgeRadius_; }
  void setEdgeRadius(float r);  // local units; negative is taken as zero

 protected:
  void buildShapes(Vec2 scale, std::vector<ColliderShape>& out) const override;
  bool appendShapes(Vec2 scale, std::vector<ColliderShape>& out) const override;
  bool restsBetweenSteps() const override { return true; }

 private:
  // Shapes for points_[from..], continuing from the state the previous points left.
  void shapesFrom(size_t from, Vec2 scale, std::vector<ColliderShape>& out) const;

  std::vector<Vec2> points_;
  // Where the last build stopped: points used, the last kept point (scaled) and how many were kept.
  mutable size_t builtPoints_ = 0;
  mutable Vec2 builtLast_{};
  mutable int builtKept_ = 0;
  mutable Vec2 builtScale_{};
  float edgeRadius_ = 0;
};

}  // namespace engine
