#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider_shape.h"

namespace engine {

namespace {

constexpr int kMax = ColliderShape::kMaxPoints;

float turn(Vec2 a, Vec2 b, Vec2 c) { return Vec2::cross(b - a, c - b); }

// A tolerance for cross products that follows the size of the outline.
float crossEpsilon(const std::vector<Vec2>& pts) {
  float lo_x = pts[0].x, hi_x = pts[0].x, lo_y = pts[0].y, hi_y = pts[0].y;
  for (Vec2 p : pts) {
    lo_x = std::min(lo_x, p.x); hi_x = std::max(hi_x, p.x);
    lo_y = std::min(lo_y, p.y); hi_y = std::max(hi_y, p.y);
  }
  float extent = std::max(hi_x - lo_x, hi_y - lo_y);
  return 1e-6f * extent * extent;
}

bool isConvex(const std::vector<Vec2>& pts, float eps) {
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i)
    if (turn(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]) < -eps) return false;
  return true;
}

// Drops vertices where the outline goes straight on: they only waste Box2D's vertex budget.
void dropStraight(std::vector<Vec2>& pts, float eps) {
  for (size_t i = 0; pts.size() > 3 && i < pts.size();) {
    const size_t n = pts.size();
    if (std::fabs(turn(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) <= eps) pts.erase(pts.begin() + i);
    else ++i;
  }
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float eps) {
  return Vec2::cross(b - a, p - a) >= -eps && Vec2::cross(c - b, p - b) >= -eps && Vec2::cross(a - c, p - c) >= -eps;
}

bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Vec2::cross(b - a, c - a), d2 = Vec2::cross(b - a, d - a);
  float d3 = Vec2::cross(d - c, a - c), d4 = Vec2::cross(d - c, b - c);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Any two edges that are not neighbours crossing each other (outlines are small: quadratic is fine).
bool selfIntersects(const std::vector<Vec2>& v) {
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // these two share the first vertex
      if (segmentsCross(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n])) return true;
    }
  return false;
}

// Ear clipping on a clean counter-clockwise outline; indices into `v`.
bool earClip(const std::vector<Vec2>& v, float eps, std::vector<std::vector<int>>& tris) {
  std::vector<int> ring(v.size());
  for (size_t i = 0; i < v.size(); ++i) ring[i] = static_cast<int>(i);
  while (ring.size() > 3) {
    const size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      Vec2 a = v[ia], b = v[ib], c = v[ic];
      if (turn(a, b, c) <= eps) continue;  // reflex or flat corner: not an ear
      bool blocked = false;
      for (size_t k = 0; k < n && !blocked; ++k) {
        int ik = ring[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        Vec2 p = v[ik];
        if (p == a || p == b || p == c) continue;  // the outline touching itself at a corner
        blocked = inTriangle(p, a, b, c, eps);
      }
      if (blocked) continue;
      tris.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) return false;  // no ear left: the outline crosses itself
  }
  if (turn(v[ring[0]], v[ring[1]], v[ring[2]]) > eps) tris.push_back({ring[0], ring[1], ring[2]});
  return true;
}

// Hertel-Mehlhorn style: joins pieces across shared diagonals while the result stays convex and small.
void mergePieces(const std::vector<Vec2>& v, float eps, std::vector<std::vector<int>>& pieces) {
  auto points = [&](const std::vector<int>& idx) {
    std::vector<Vec2> out;
    out.reserve(idx.size());
    for (int i : idx) out.push_back(v[i]);
    return out;
  };
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t p = 0; p < pieces.size() && !merged; ++p) {
      for (size_t q = p + 1; q < pieces.size() && !merged; ++q) {
        const auto& P = pieces[p];
        const auto& Q = pieces[q];
        if (P.size() + Q.size() - 2 > static_cast<size_t>(kMax)) continue;
        for (size_t i = 0; i < P.size() && !merged; ++i) {
          int a = P[i], b = P[(i + 1) % P.size()];
          auto at = std::find(Q.begin(), Q.end(), b);
          if (at == Q.end()) continue;
          size_t j = static_cast<size_t>(at - Q.begin());
          if (Q[(j + 1) % Q.size()] != a) continue;  // Q must run b -> a along the shared edge
          std::vector<int> joined;
          for (size_t k = 0; k < P.size(); ++k) joined.push_back(P[(i + 1 + k) % P.size()]);    // b ... a
          for (size_t k = 2; k < Q.size(); ++k) joined.push_back(Q[(j + k) % Q.size()]);        // after a, before b
          if (!isConvex(points(joined), eps)) continue;
          pieces[p] = std::move(joined);
          pieces.erase(pieces.begin() + static_cast<long>(q));
          merged = true;
        }
      }
    }
  }
}

}  // namespace

float signedArea(const std::vector<Vec2>& pts) {
  float a = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) a += Vec2::cross(pts[i], pts[(i + 1) % n]);
  return a * 0.5f;
}

std::vector<Vec2> cleanPolygon(const std::vector<Vec2>& points, float weld) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (out.empty() || (p - out.back()).sqrLength() > weld * weld) out.push_back(p);
  }
  while (out.size() > 1 && (out.front() - out.back()).sqrLength() <= weld * weld) out.pop_back();
  if (out.size() < 3) return {};
  float eps = crossEpsilon(out);
  // Straight runs and spikes (the outline doubling back) carry no area.
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < out.size() && out.size() >= 3;) {
      const size_t n = out.size();
      Vec2 a = out[(i + n - 1) % n], b = out[i], c = out[(i + 1) % n];
      if (std::fabs(turn(a, b, c)) <= eps) {
        out.erase(out.begin() + static_cast<long>(i));
        changed = true;
      } else {
        ++i;
      }
    }
  }
  if (out.size() < 3) return {};
  if (signedArea(out) < 0) std::reverse(out.begin(), out.end());
  return out;
}

PolygonDecomposition decomposePolygon(const std::vector<Vec2>& points) {
  PolygonDecomposition result;
  std::vector<Vec2> v = cleanPolygon(points);
  if (v.size() < 3) {
    result.complete = false;
    return result;
  }
  const float eps = crossEpsilon(v);
  const int n = static_cast<int>(v.size());

  const bool crossing = selfIntersects(v);
  if (!crossing && isConvex(v, eps)) {
    if (n <= kMax) {
      result.pieces.push_back(v);
      return result;
    }
    // A fan from the first vertex; neighbouring pieces share an edge.
    for (int i = 1; i < n - 1; i += kMax - 2) {
      std::vector<Vec2> piece{v[0]};
      for (int k = i; k <= std::min(i + kMax - 2, n - 1); ++k) piece.push_back(v[k]);
      result.pieces.push_back(std::move(piece));
    }
    return result;
  }

  std::vector<std::vector<int>> pieces;
  result.complete = earClip(v, eps, pieces) && !crossing;
  mergePieces(v, eps, pieces);
  for (auto& idx : pieces) {
    std::vector<Vec2> piece;
    for (int i : idx) piece.push_back(v[i]);
    dropStraight(piece, eps);
    result.pieces.push_back(std::move(piece));
  }
  return result;
}

}  // namespace engine
