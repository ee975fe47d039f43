// One convex piece of a collider as handed to Box2D, in the body's frame (offset and scale applied).
//
// Colliders describe their geometry as a list of these; the physics world turns the list into
// fixtures and, when a list only grew (a drawn line gaining points), keeps the fixtures of the
// unchanged front part.
#pragma once
#include <array>

#include "engine/core/math.h"

namespace engine {

struct ColliderShape {
  enum class Kind : unsigned char { Circle, Polygon, Edge };
  static constexpr int kMaxPoints = 8;  // Box2D's polygon vertex limit

  Kind kind = Kind::Circle;
  int count = 0;                          // circle 1, edge 2, polygon 3..kMaxPoints
  std::array<Vec2, kMaxPoints> points{};  // circle: centre; edge: ends; polygon: convex, any winding
  float radius = 0;                       // circle only, world units

  static ColliderShape circle(Vec2 centre, float r) {
    ColliderShape s;
    s.kind = Kind::Circle;
    s.count = 1;
    s.points[0] = centre;
    s.radius = r;
    return s;
  }
  static ColliderShape edge(Vec2 a, Vec2 b) {
    ColliderShape s;
    s.kind = Kind::Edge;
    s.count = 2;
    s.points[0] = a;
    s.points[1] = b;
    return s;
  }
  // `n` is clamped to kMaxPoints.
  static ColliderShape polygon(const Vec2* pts, int n) {
    ColliderShape s;
    s.kind = Kind::Polygon;
    s.count = n < kMaxPoints ? n : kMaxPoints;
    for (int i = 0; i < s.count; ++i) s.points[i] = pts[i];
    return s;
  }

  bool operator==(const ColliderShape& o) const {
    if (kind != o.kind || count != o.count || radius != o.radius) return false;
    for (int i = 0; i < count; ++i) if (!(points[i] == o.points[i])) return false;
    return true;
  }
};

}  // namespace engine
