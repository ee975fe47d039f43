/*
 * Builds triangle lists for UI rectangles and cuts them down to the part a fill amount shows. The
 * builders append to the mesh they are given, so several shapes can share one. The fill step
 * describes the visible part as half-planes, clips each triangle against them with position and uv
 * interpolated together, and replaces the mesh with the result, so it has to run after the shapes
 * are built.
 */
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A half-plane: the points p with dot(n, p) >= d.
struct HalfPlane {
  Vec2 n;
  float d;
  // Positive inside, zero on the border, negative outside. Clipping uses just the sign and a ratio
  // of two sides, so the length of n cancels out.
  float side(Vec2 p) const { return Vec2::dot(n, p) - d; }
};

UiVertex lerpVertex(const UiVertex& a, const UiVertex& b, float t) {
  return {Vec2::lerp(a.pos, b.pos, t), Vec2::lerp(a.uv, b.uv, t)};
}

// Sutherland–Hodgman against one plane; the polygon stays convex.
void clipPolygon(std::vector<UiVertex>& poly, const HalfPlane& hp) {
  if (poly.empty()) return;
  std::vector<UiVertex> out;
  // A line crosses a convex outline at most twice, so a cut adds at most one vertex: a triangle
  // that loses one corner becomes a quad.
  out.reserve(poly.size() + 1);
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const UiVertex& a = poly[i];
    const UiVertex& b = poly[(i + 1) % poly.size()];
    float sa = hp.side(a.pos), sb = hp.side(b.pos);
    if (sa >= 0) out.push_back(a);
    // The edge crosses the border, so a vertex goes where side() is zero: sa = 3 and sb = -1 give
    // t = 3 / 4. The signs differ here, so the divisor cannot be zero.
    if ((sa >= 0) != (sb >= 0)) out.push_back(lerpVertex(a, b, sa / (sa - sb)));
  }
  poly.swap(out);
}

// Every triangle of `src` cut to the intersection of the planes, appended to `dst`.
void clipMesh(const UiMesh& src, const std::vector<HalfPlane>& planes, UiMesh& dst) {
  std::vector<UiVertex> poly;
  for (std::size_t t = 0; t + 2 < src.verts.size(); t += 3) {
    poly.assign(src.verts.begin() + t, src.verts.begin() + t + 3);
    for (const HalfPlane& hp : planes) clipPolygon(poly, hp);
    // The remainder is convex, so a fan from its first vertex covers it; one clipped away entirely
    // adds nothing.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
      // Cuts along an edge leave slivers of no area: not worth drawing.
      if (std::fabs(Vec2::cross(poly[i].pos - poly[0].pos, poly[i + 1].pos - poly[0].pos)) < 1e-9f) continue;
      dst.verts.push_back(poly[0]);
      dst.verts.push_back(poly[i]);
      dst.verts.push_back(poly[i + 1]);
    }
  }
}

}  // namespace

float UiMesh::area() const {
  float a = 0;
  // The absolute value makes winding irrelevant; overlapping triangles count twice.
  for (std::size_t t = 0; t + 2 < verts.size(); t += 3)
    a += std::fabs(Vec2::cross(verts[t + 1].pos - verts[t].pos, verts[t + 2].pos - verts[t].pos)) * 0.5f;
  return a;
}

void addQuad(UiMesh& m, const Rect& pos, const Rect& uv) {
  // addSliced relies on this to drop the cells of a zero-width border.
  if (pos.w <= 0 || pos.h <= 0) return;
  UiVertex bl{{pos.x, pos.y}, {uv.x, uv.y}};
  UiVertex br{{pos.x + pos.w, pos.y}, {uv.x + uv.w, uv.y}};
  UiVertex tr{{pos.x + pos.w, pos.y + pos.h}, {uv.x + uv.w, uv.y + uv.h}};
  UiVertex tl{{pos.x, pos.y + pos.h}, {uv.x, uv.y + uv.h}};
  m.verts.insert(m.verts.end(), {bl, br, tr, bl, tr, tl});
}

void addSliced(UiMesh& m, const Rect& pos, UiBorder b, const Rect& uv, UiBorder ub) {
  if (pos.w <= 0 || pos.h <= 0) return;
  // Borders that do not fit shrink in proportion, per axis.
  float sx = b.left + b.right > pos.w ? pos.w / (b.left + b.right) : 1.0f;
  float sy = b.bottom + b.top > pos.h ? pos.h / (b.bottom + b.top) : 1.0f;
  // Borders of 30 and 30 in a width of 40 give sx = 2/3: each becomes 20 wide and the middle
  // column closes up.
  float xs[4] = {pos.x, pos.x + b.left * sx, pos.x + pos.w - b.right * sx, pos.x + pos.w};
  float ys[4] = {pos.y, pos.y + b.bottom * sy, pos.y + pos.h - b.top * sy, pos.y + pos.h};
  // The uv borders are not shrunk with sx and sy, so a squeezed corner still shows its whole piece
  // of the sprite.
  float us[4] = {uv.x, uv.x + ub.left, uv.x + uv.w - ub.right, uv.x + uv.w};
  float vs[4] = {uv.y, uv.y + ub.bottom, uv.y + uv.h - ub.top, uv.y + uv.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      addQuad(m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
              {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
}

void addRoundedRect(UiMesh& m, const Rect& pos, float radius, int segments) {
  if (pos.w <= 0 || pos.h <= 0) return;
  float r = std::clamp(radius, 0.0f, std::min(pos.w, pos.h) * 0.5f);
  if (r <= 0 || segments < 1) {
    addQuad(m, pos, {0, 0, 1, 1});
    return;
  }
  // Outline counter-clockwise, corner arcs from the lower-right on; then a fan from the centre.
  std::vector<Vec2> outline;
  const Vec2 centres[4] = {{pos.x + pos.w - r, pos.y + r}, {pos.x + pos.w - r, pos.y + pos.h - r},
                           {pos.x + r, pos.y + pos.h - r}, {pos.x + r, pos.y + r}};
  for (int c = 0; c < 4; ++c) {
    float a0 = (-90.0f + 90.0f * c) * kDeg2Rad;
    // Both ends of the arc are included, so each corner gives segments + 1 points; the straight
    // sides come from joining one arc's end to the next one's start.
    for (int s = 0; s <= segments; ++s) {
      float a = a0 + (kPi * 0.5f) * s / segments;
      outline.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * r);
    }
  }
  auto vert = [&](Vec2 p) { return UiVertex{p, {(p.x - pos.x) / pos.w, (p.y - pos.y) / pos.h}}; };
  UiVertex centre = vert(pos.center());
  for (std::size_t i = 0; i < outline.size(); ++i) {
    m.verts.push_back(centre);
    m.verts.push_back(vert(outline[i]));
    m.verts.push_back(vert(outline[(i + 1) % outline.size()]));
  }
}

void applyFill(UiMesh& m, const Rect& bounds, FillMethod method, int origin, bool clockwise, float amount) {
  // Tested before the bounds, so a full fill keeps the mesh even when the bounds are empty.
  if (amount >= 1.0f) return;
  if (amount <= 0.0f || bounds.w <= 0 || bounds.h <= 0) {
    m.clear();
    return;
  }
  UiMesh out;
  switch (method) {
    case FillMethod::Horizontal: {
      float edge = origin == 1 ? bounds.x + bounds.w * (1 - amount) : bounds.x + bounds.w * amount;
      // Filling from the left keeps x <= edge, written as -x >= -edge to fit the half-plane form.
      HalfPlane hp = origin == 1 ? HalfPlane{{1, 0}, edge} : HalfPlane{{-1, 0}, -edge};
      clipMesh(m, {hp}, out);
      break;
    }
    case FillMethod::Vertical: {
      float edge = origin == 1 ? bounds.y + bounds.h * (1 - amount) : bounds.y + bounds.h * amount;
      HalfPlane hp = origin == 1 ? HalfPlane{{0, 1}, edge} : HalfPlane{{0, -1}, -edge};
      clipMesh(m, {hp}, out);
      break;
    }
    case FillMethod::Radial360: {
      // Work in the rect's square space (centre at the origin, half-size 1), where the sweep is a
      // plain angle, then cut in wedges of at most 180 degrees (each one convex).
      Vec2 c = bounds.center();
      Vec2 half{bounds.w * 0.5f, bounds.h * 0.5f};
      UiMesh sq = m;
      for (auto& v : sq.verts) v.pos = {(v.pos.x - c.x) / half.x, (v.pos.y - c.y) / half.y};
      static const float kStart[4] = {-90, 0, 90, 180};
      float start = kStart[std::clamp(origin, 0, 3)];
      float sweep = 360.0f * amount;
      // Clockwise from the top with amount 0.75: start 90, sweep 270, from -180. The wedges are
      // then -180..0 and 0..90, leaving out the upper-left quarter.
      float from = clockwise ? start - sweep : start;  // counter-clockwise from here
      UiMesh cut;
      // The small tolerance keeps rounding in the sweep from adding an empty last wedge.
      for (float done = 0; done < sweep - 1e-4f; done += 180.0f) {
        float a0 = (from + done) * kDeg2Rad;
        float a1 = (from + std::min(sweep, done + 180.0f)) * kDeg2Rad;
        Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        // Left of d0 and right of d1: cross(d0, p) >= 0 and cross(p, d1) >= 0.
        HalfPlane left{{-d0.y, d0.x}, 0}, right{{d1.y, -d1.x}, 0};
        // The wedges meet only at their borders, so appending both to cut draws nothing twice. In
        // a 180 degree wedge the two planes coincide.
        clipMesh(sq, {left, right}, cut);
      }
      for (auto& v : cut.verts) v.pos = {c.x + v.pos.x * half.x, c.y + v.pos.y * half.y};
      out = std::move(cut);
      break;
    }
  }
  m = std::move(out);
}

}  // namespace engine
