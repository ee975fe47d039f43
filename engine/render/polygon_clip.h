// Clipping of convex polygons, for masks drawn without a stencil buffer.
//
// Polygons are vertex lists with positive orientation (shoelace area > 0); "inside" an edge a→b
// means cross(b - a, p - a) >= 0.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine::clip {

using Polygon = std::vector<Vec2>;

// Signed area (positive for the orientation used here).
float signedArea(const Polygon& p);
// Reverses p when its orientation is negative.
void makePositive(Polygon& p);
// The part of convex `in` on the inner side of the directed line a→b, into `out`.
void clipHalfPlane(const Polygon& in, Vec2 a, Vec2 b, Polygon& out);
// The part of convex `poly` inside convex `clipPoly`; empty (size < 3) when they do not meet.
Polygon intersect(const Polygon& poly, const Polygon& clipPoly);
// The parts of convex `poly` outside convex `clipPoly` (centre: a point inside clipPoly), as
// disjoint convex pieces: one wedge per edge of clipPoly, between the rays from the centre through
// the edge's ends and beyond the edge. Appended to `out`.
void subtract(const Polygon& poly, const Polygon& clipPoly, Vec2 center, std::vector<Polygon>& out);

}  // namespace engine::clip
