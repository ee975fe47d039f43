// Convex decomposition of collider outlines: every piece must be something Box2D takes (convex,
// 3..8 vertices), and together the pieces must cover the outline exactly once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/polygon_decomposition.h"

using namespace engine;

namespace {

// Even-odd rule; the test points below never sit on an outline.
bool insideOutline(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  // j trails i by one and starts at the last point, so the closing edge is tested too.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vec2 a = poly[i], b = poly[j];
    // An edge counts when its ends lie on different sides of p.y. That also skips level edges, so
    // the division by b.y - a.y never meets zero. Each crossing to the right of p flips the
    // answer.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Tests the turn at each vertex: a negative cross product is a right turn, so a clockwise piece
// fails just as a dented one does. The small tolerance lets straight-on points and rounding
// through.
bool convexCcw(const std::vector<Vec2>& piece) {
  for (size_t i = 0, n = piece.size(); i < n; ++i) {
    Vec2 a = piece[(i + n - 1) % n], b = piece[i], c = piece[(i + 1) % n];
    if (Vec2::cross(b - a, c - b) < -1e-6f) return false;
  }
  return true;
}

std::vector<Vec2> regular(int n, float r) {
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i) out.push_back({r * std::cos(2 * kPi * i / n), r * std::sin(2 * kPi * i / n)});
  return out;
}

std::vector<Vec2> star(int spikes, float outer, float inner) {
  std::vector<Vec2> out;
  for (int i = 0; i < spikes * 2; ++i) {
    float r = i % 2 ? inner : outer, a = kPi * i / spikes;
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

// The points run counterclockwise, teeth from right to left. Each tooth adds two inward corners at
// y = 1, so comb(6) has 26 points and 12 such corners.
std::vector<Vec2> comb(int teeth) {  // a bar along the bottom with thin teeth upwards
  std::vector<Vec2> out{{0, 0}, {float(teeth * 2), 0}};
  for (int t = teeth - 1; t >= 0; --t) {
    float x = t * 2.0f;
    out.insert(out.end(), {{x + 1.5f, 1}, {x + 1.5f, 3}, {x + 0.5f, 3}, {x + 0.5f, 1}});
  }
  return out;
}

struct Outline {
  std::string name;
  std::vector<Vec2> points;
  size_t maxPieces;  // an upper bound that catches a decomposition gone to pure triangles
};

}  // namespace

TEST(PhysicsPolygon, PiecesAreValidAndCoverTheOutlineOnce) {
  // Triangles alone would number n - 2, and one 8-vertex piece replaces six of them: the 40-gon
  // has 38, so it needs at least 7 pieces, and the 12-gon has 10, so 2. The comb would take 24
  // triangles against its bound of 13.
  const std::vector<Outline> cases = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
      {"square with repeated and straight-on points", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1},
      {"convex 12-gon", regular(12, 2), 2},
      {"convex 40-gon", regular(40, 2), 7},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
      {"five-point star", star(5, 2, 0.8f), 6},
      {"comb of six teeth", comb(6), 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PolygonDecomposition d = decomposePolygon(c.points);
    EXPECT_TRUE(d.complete);
    ASSERT_FALSE(d.pieces.empty());
    EXPECT_LE(d.pieces.size(), c.maxPieces);
    float area = 0;
    for (const auto& piece : d.pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), 8u);
      EXPECT_TRUE(convexCcw(piece));
      area += signedArea(piece);
    }
    // The pieces are counterclockwise, so their areas add up as positives, while the outline may
    // be clockwise, hence the fabs. A gap and an overlap of equal size would cancel out here; the
    // grid below tells them apart.
    EXPECT_NEAR(area, std::fabs(signedArea(c.points)), 1e-3f);
    // Sample a grid: inside the outline means inside exactly one piece.
    float lo = -3, hi = 13;
    for (float x = lo + 0.013f; x < hi; x += 0.237f) {
      for (float y = lo + 0.007f; y < 4; y += 0.193f) {
        int holders = 0;
        for (const auto& piece : d.pieces) holders += insideOutline(piece, {x, y});
        ASSERT_EQ(holders, insideOutline(c.points, {x, y}) ? 1 : 0) << "at " << x << ", " << y;
      }
    }
  }
}

TEST(PhysicsPolygon, OutlinesWithoutAreaOrCrossingThemselvesAreFlagged) {
  struct Case {
    std::string name;
    std::vector<Vec2> points;
    bool anyPieces;
  };
  // The bow tie's two lobes wind opposite ways, so its shoelace sum is 0 - 4 + 4 + 0 = 0, yet
  // pieces are expected from it.
  const std::vector<Case> cases = {
      {"no points", {}, false},
      {"two points", {{0, 0}, {1, 1}}, false},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false},
      {"one point repeated", {{1, 1}, {1, 1}, {1, 1}}, false},
      {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PolygonDecomposition d = decomposePolygon(c.points);
    EXPECT_FALSE(d.complete);
    EXPECT_EQ(!d.pieces.empty(), c.anyPieces);
    // Pieces from a flagged outline must still meet Box2D's limits; for the rows without pieces
    // this loop does nothing.
    for (const auto& piece : d.pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), 8u);
      EXPECT_TRUE(convexCcw(piece));
    }
  }
}
