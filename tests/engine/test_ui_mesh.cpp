// The geometry behind images: how much of a rect each fill shows, and which part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_mesh.h"

using namespace engine;

namespace {

const Rect kBox{-100, -50, 200, 100};  // area 20000

UiMesh quad(const Rect& r = kBox) {
  UiMesh m;
  addQuad(m, r, {0, 0, 1, 1});
  return m;
}

// Whether a point is covered by some triangle of the mesh.
bool covers(const UiMesh& m, Vec2 p) {
  for (std::size_t t = 0; t + 2 < m.verts.size(); t += 3) {
    Vec2 a = m.verts[t].pos, b = m.verts[t + 1].pos, c = m.verts[t + 2].pos;
    if (std::fabs(Vec2::cross(b - a, c - a)) < 1e-6f) continue;  // a sliver covers nothing
    float d1 = Vec2::cross(b - a, p - a), d2 = Vec2::cross(c - b, p - b), d3 = Vec2::cross(a - c, p - c);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

}  // namespace

TEST(UiMesh, FillKeepsTheRightShareOnTheRightSide) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 shown, hidden;  // a point that must stay covered, one that must not
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.25f, {-90, 0}, {-40, 0}},
      {FillMethod::Horizontal, 1, true, 0.25f, {90, 0}, {40, 0}},
      {FillMethod::Vertical, 0, true, 0.3f, {0, -45}, {0, -10}},
      {FillMethod::Vertical, 1, true, 0.3f, {0, 45}, {0, 10}},
      // Radial from the top, clockwise: a quarter is the upper-right quadrant.
      {FillMethod::Radial360, 2, true, 0.25f, {50, 25}, {-50, 25}},
      {FillMethod::Radial360, 2, false, 0.25f, {-50, 25}, {50, 25}},
      {FillMethod::Radial360, 0, true, 0.5f, {-50, 0}, {50, 0}},  // from the bottom, clockwise: left half
      {FillMethod::Radial360, 1, true, 0.75f, {-50, 10}, {50, 10}},  // from the right: all but the upper right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin) +
                 " amount " + std::to_string(c.amount));
    UiMesh m = quad();
    applyFill(m, kBox, c.method, c.origin, c.clockwise, c.amount);
    EXPECT_NEAR(m.area(), 20000 * c.amount, 1.0f);
    EXPECT_TRUE(covers(m, c.shown));
    EXPECT_FALSE(covers(m, c.hidden));
  }
}

TEST(UiMesh, FillAmountsAtTheEndsAndInBetween) {
  // Linear fills grow with the amount exactly; a radial sweep measures angles on the squashed
  // square, so its area matches the amount at every eighth and grows steadily in between.
  for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    float previous = -1;
    for (float amount : {-0.5f, 0.0f, 0.01f, 0.125f, 0.3f, 0.5f, 0.626f, 0.875f, 0.99f, 1.0f, 2.0f}) {
      SCOPED_TRACE("method " + std::to_string(static_cast<int>(method)) + " amount " + std::to_string(amount));
      UiMesh m = quad();
      applyFill(m, kBox, method, 0, true, amount);
      float eighths = amount * 8;
      bool exact = method != FillMethod::Radial360 || amount <= 0 || amount >= 1 || std::fabs(eighths - std::round(eighths)) < 1e-4f;
      if (exact) {
        EXPECT_NEAR(m.area(), 20000 * std::clamp(amount, 0.0f, 1.0f), 1.0f);
      }
      EXPECT_GE(m.area(), previous);
      previous = m.area();
    }
  }
}

TEST(UiMesh, FillCarriesTextureCoordinatesAlong) {
  UiMesh m = quad();
  applyFill(m, kBox, FillMethod::Horizontal, 0, true, 0.5f);
  // The kept half shows the left half of the picture, not the whole picture squeezed.
  float maxU = 0;
  for (auto& v : m.verts) maxU = std::max(maxU, v.uv.x);
  EXPECT_NEAR(maxU, 0.5f, 1e-5f);
  for (auto& v : m.verts) EXPECT_NEAR(v.uv.x, (v.pos.x - kBox.x) / kBox.w, 1e-5f);
}

TEST(UiMesh, SlicedCornersKeepTheirSize) {
  UiMesh m;
  // A 24-unit rounded corner on a wide panel, and on a panel too small for its borders.
  addSliced(m, {0, 0, 300, 100}, {24, 24, 24, 24}, {0, 0, 1, 1}, {0.25f, 0.25f, 0.25f, 0.25f});
  ASSERT_EQ(m.verts.size(), 9u * 6u);
  EXPECT_NEAR(m.area(), 300 * 100, 1e-2f);
  // The lower-left quad spans 24 x 24 units and a quarter of the picture each way.
  const UiVertex* far = &m.verts[0];
  for (int i = 0; i < 6; ++i) if (m.verts[i].pos.x + m.verts[i].pos.y > far->pos.x + far->pos.y) far = &m.verts[i];
  EXPECT_EQ(far->pos, (Vec2{24, 24}));
  EXPECT_EQ(far->uv, (Vec2{0.25f, 0.25f}));

  UiMesh small;
  addSliced(small, {0, 0, 30, 100}, {24, 24, 24, 24}, {0, 0, 1, 1}, {0.25f, 0.25f, 0.25f, 0.25f});
  EXPECT_NEAR(small.area(), 30 * 100, 1e-2f);  // borders shrank to 15 each; nothing overlaps
}

TEST(UiMesh, RoundedRectStaysInsideAndCutsTheCorners) {
  UiMesh m;
  addRoundedRect(m, kBox, 24);
  float r = 24, full = 200 * 100, cornerLoss = (4 - kPi) * r * r;
  EXPECT_NEAR(m.area(), full - cornerLoss, 30.0f);  // polygonal arcs lose a little more
  EXPECT_FALSE(covers(m, {-99, -49}));
  EXPECT_TRUE(covers(m, {-99, 0}));
  EXPECT_TRUE(covers(m, {0, 49}));
}
