// Splits a simple polygon into convex pieces of at most ColliderShape::kMaxPoints vertices.
//
// Box2D only takes convex polygons of up to 8 vertices. Convex input is fanned into pieces; concave
// input is ear-clipped into triangles, which are then merged back into larger convex pieces.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct PolygonDecomposition {
  std::vector<std::vector<Vec2>> pieces;  // each convex, counter-clockwise, 3..8 vertices
  bool complete = true;                   // false when the outline crosses itself (pieces cover part of it)
};

// Removes repeated and collinear vertices (closer than `weld` world units / no turn) and returns
// the outline counter-clockwise. Fewer than 3 vertices left means the outline has no area.
std::vector<Vec2> cleanPolygon(const std::vector<Vec2>& points, float weld = 1e-4f);

// Decomposes `points` (either winding, no holes). Empty when the outline has no area.
PolygonDecomposition decomposePolygon(const std::vector<Vec2>& points);

// Signed area: positive for a counter-clockwise outline.
float signedArea(const std::vector<Vec2>& points);

}  // namespace engine
