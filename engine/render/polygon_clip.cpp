/*
 * Cuts convex polygons by directed lines. clipHalfPlane is the basic step: intersect applies it
 * once per clip edge, subtract up to three times per edge to carve a wedge. A result with fewer
 * than three vertices becomes empty, which lets the callers stop early.
 */
#include "engine/render/polygon_clip.h"

#include <algorithm>

namespace engine::clip {

float signedArea(const Polygon& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

void makePositive(Polygon& p) {
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
}

void clipHalfPlane(const Polygon& in, Vec2 a, Vec2 b, Polygon& out) {
  out.clear();
  size_t n = in.size();
  if (n == 0) return;
  Vec2 e = b - a;
  auto side = [&](Vec2 p) { return Vec2::cross(e, p - a); };
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = in[i], q = in[(i + 1) % n];
    float sp = side(p), sq = side(q);
    if (sp >= 0) out.push_back(p);
    if ((sp >= 0) != (sq >= 0)) {
      // The signs differ here, so the divisor cannot be zero: sides 3 and -1 give t = 0.75.
      float t = sp / (sp - sq);
      out.push_back(Vec2::lerp(p, q, t));
    }
  }
  if (out.size() < 3) out.clear();
}

Polygon intersect(const Polygon& poly, const Polygon& clipPoly) {
  Polygon cur = poly, next;
  for (size_t i = 0, n = clipPoly.size(); i < n && cur.size() >= 3; ++i) {
    // Input and output must be distinct, as the output is cleared first; hence the swap.
    clipHalfPlane(cur, clipPoly[i], clipPoly[(i + 1) % n], next);
    cur.swap(next);
  }
  if (cur.size() < 3) cur.clear();
  return cur;
}

void subtract(const Polygon& poly, const Polygon& clipPoly, Vec2 center, std::vector<Polygon>& out) {
  Polygon a, b;
  for (size_t i = 0, n = clipPoly.size(); i < n; ++i) {
    Vec2 v0 = clipPoly[i], v1 = clipPoly[(i + 1) % n];
    clipHalfPlane(poly, center, v0, a);  // left of the ray through v0
    if (a.empty()) continue;
    clipHalfPlane(a, v1, center, b);  // right of the ray through v1
    if (b.empty()) continue;
    // Reversing the edge keeps its outer side.
    clipHalfPlane(b, v1, v0, a);  // beyond the edge
    if (!a.empty()) out.push_back(a);
  }
}

}  // namespace engine::clip
