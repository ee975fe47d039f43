#include "engine/render/sprite_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/polygon_clip.h"

namespace engine {

namespace {


void appendFan(const clip::Polygon& piece, const Vec2 corners[4], const Vec2 uv[4], SDL_Color color,
               std::vector<SDL_Vertex>& verts, std::vector<int>& indices) {
  // Texture coordinates follow from the quad's affine map: p = c0 + s (c1 - c0) + t (c3 - c0).
  Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
  float det = Vec2::cross(e1, e2);
  if (std::fabs(det) < 1e-6f) return;
  int base = static_cast<int>(verts.size());
  for (Vec2 p : piece) {
    Vec2 d = p - corners[0];
    float s = Vec2::cross(d, e2) / det, t = Vec2::cross(e1, d) / det;
    Vec2 tc = uv[0] + (uv[1] - uv[0]) * s + (uv[3] - uv[0]) * t;
    verts.push_back(SDL_Vertex{{p.x, p.y}, color, {tc.x, tc.y}});
  }
  for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

bool whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// The texture pixel of the quad's top-left corner, when the quad is an upright rectangle on whole
// pixels showing its texture one to one (a sprite drawn through its screen-size copy). Its
// pixels can then be copied in any rectangles, which meet without a seam or a shift.
bool uprightOneToOne(SDL_Texture* tex, const Vec2 c[4], const Vec2 uv[4], int& srcX, int& srcY) {
  if (!tex) return false;
  auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  if (!(near(c[0].y, c[1].y) && near(c[3].y, c[2].y) && near(c[0].x, c[3].x) && near(c[1].x, c[2].x) &&
        c[0].x < c[1].x && c[0].y < c[3].y))
    return false;
  if (!(near(uv[0].y, uv[1].y) && near(uv[3].y, uv[2].y) && near(uv[0].x, uv[3].x) && near(uv[1].x, uv[2].x)))
    return false;
  if (!(whole(c[0].x) && whole(c[0].y) && whole(c[2].x) && whole(c[2].y))) return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
  if (!(std::fabs((uv[1].x - uv[0].x) * tw - (c[1].x - c[0].x)) < 0.01f &&
        std::fabs((uv[3].y - uv[0].y) * th - (c[3].y - c[0].y)) < 0.01f))
    return false;
  srcX = static_cast<int>(std::lround(uv[0].x * tw));
  srcY = static_cast<int>(std::lround(uv[0].y * th));
  return true;
}

// The pixels of row y whose centres lie inside the convex polygon: [x0, x1). False when none.
bool rowSpan(const clip::Polygon& p, int y, int& x0, int& x1) {
  float yc = y + 0.5f, lo = 1e30f, hi = -1e30f;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n];
    if ((a.y <= yc) == (b.y <= yc)) continue;
    float x = a.x + (b.x - a.x) * (yc - a.y) / (b.y - a.y);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  if (!(lo <= hi)) return false;
  x0 = static_cast<int>(std::ceil(lo - 0.5f));
  x1 = static_cast<int>(std::ceil(hi - 0.5f));
  return x1 > x0;
}

// Draws an upright one-to-one quad inside or outside the lenses as plain copies: the rows no lens
// reaches as one rectangle each side, and every other row as the runs of pixels (pixel centres)
// inside or outside the lenses; rows with the same runs are copied together. Copies cost a few
// times less a pixel than triangles, and the pixels inside and outside add up exactly.
void drawCopiesMasked(DrawContext& ctx, SDL_Texture* tex, const Vec2 c[4], int srcX, int srcY, Color color, bool inside) {
  const int qx0 = static_cast<int>(std::lround(c[0].x)), qy0 = static_cast<int>(std::lround(c[0].y));
  const int qx1 = static_cast<int>(std::lround(c[2].x)), qy1 = static_cast<int>(std::lround(c[2].y));
  // Only the part in the frame is looked at.
  const int fx0 = std::max(qx0, 0), fy0 = std::max(qy0, 0);
  const int fx1 = std::min(qx1, ctx.device.width()), fy1 = std::min(qy1, ctx.device.height());
  if (fx0 >= fx1 || fy0 >= fy1) return;
  auto copy = [&](int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
    SDL_Rect src{srcX + x0 - qx0, srcY + y0 - qy0, x1 - x0, y1 - y0};
    SDL_FRect dst{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
    ctx.device.copy(tex, src, dst, color);
  };
  // The rows some lens reaches.
  int ly0 = fy1, ly1 = fy0;
  for (const MaskShape& m : ctx.masks) {
    float lo = 1e30f, hi = -1e30f, left = 1e30f, right = -1e30f;
    for (Vec2 v : m.polygon) {
      lo = std::min(lo, v.y); hi = std::max(hi, v.y);
      left = std::min(left, v.x); right = std::max(right, v.x);
    }
    if (right < fx0 || left > fx1) continue;
    ly0 = std::min(ly0, std::max(fy0, static_cast<int>(std::floor(lo))));
    ly1 = std::max(ly1, std::min(fy1, static_cast<int>(std::ceil(hi))));
  }
  if (ly0 >= ly1) {
    if (!inside) copy(fx0, fy0, fx1, fy1);
    return;
  }
  if (!inside) {
    copy(fx0, fy0, fx1, ly0);
    copy(fx0, ly1, fx1, fy1);
  }
  // Row by row: the lenses' runs, merged; what is drawn is those runs or the rest of the row.
  std::vector<std::pair<int, int>> runs, drawn, prev;
  int prevFrom = ly0;
  auto flush = [&](int until) {
    for (auto [a, b] : prev) copy(a, prevFrom, b, until);
  };
  for (int y = ly0; y < ly1; ++y) {
    runs.clear();
    for (const MaskShape& m : ctx.masks) {
      int a, b;
      if (rowSpan(m.polygon, y, a, b)) runs.push_back({std::max(a, fx0), std::min(b, fx1)});
    }
    std::sort(runs.begin(), runs.end());
    drawn.clear();
    int at = fx0;  // outside: the next pixel not yet given out
    for (size_t i = 0; i < runs.size();) {
      int a = runs[i].first, b = runs[i].second;
      for (++i; i < runs.size() && runs[i].first <= b; ++i) b = std::max(b, runs[i].second);
      if (a >= b) continue;
      if (inside) {
        drawn.push_back({a, b});
      } else {
        if (a > at) drawn.push_back({at, a});
        at = std::max(at, b);
      }
    }
    if (!inside && at < fx1) drawn.push_back({at, fx1});
    if (drawn != prev) {
      flush(y);
      prev.swap(drawn);
      prevFrom = y;
    }
  }
  flush(ly1);
}

}  // namespace

bool SpriteMask::contains(Vec2 world) const {
  if (!gameObject()) return false;
  Vec2 local = transform().inverseTransformPoint(world);
  return local.sqrLength() <= radius * radius;
}

MaskShape SpriteMask::frameShape(const Affine2& worldToFrame) const {
  Affine2 m = worldToFrame * transform().worldMatrix();
  // Enough sides that the polygon strays at most half a pixel from the circle (16 to 64).
  float r = std::fabs(radius) * std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));  // longest axis, px
  int sides = r > 0.5f ? static_cast<int>(std::ceil(kPi / std::acos(std::max(-1.0f, 1.0f - 0.5f / r)))) : 16;
  sides = std::clamp(sides, 16, 64);
  MaskShape s;
  s.polygon.reserve(static_cast<size_t>(sides));
  for (int i = 0; i < sides; ++i) {
    float a = 2 * kPi * i / sides;
    s.polygon.push_back(m.apply({radius * std::cos(a), radius * std::sin(a)}));
  }
  clip::makePositive(s.polygon);
  s.center = m.apply({0, 0});
  return s;
}

void drawQuadMasked(DrawContext& ctx, SDL_Texture* tex, const Vec2 corners[4], const Vec2 uv[4], Color color,
                    SpriteMaskInteraction interaction) {
  if (interaction == SpriteMaskInteraction::None) {
    ctx.device.drawQuad(tex, corners, uv, color);
    return;
  }
  if (interaction == SpriteMaskInteraction::VisibleOutsideMask && ctx.masks.empty()) {
    ctx.device.drawQuad(tex, corners, uv, color);
    return;
  }
  int srcX = 0, srcY = 0;
  if (uprightOneToOne(tex, corners, uv, srcX, srcY)) {
    drawCopiesMasked(ctx, tex, corners, srcX, srcY, color, interaction == SpriteMaskInteraction::VisibleInsideMask);
    return;
  }
  clip::Polygon quad(corners, corners + 4);
  clip::makePositive(quad);
  std::vector<clip::Polygon> pieces, next;
  if (interaction == SpriteMaskInteraction::VisibleInsideMask) {
    // Inside any lens: each lens's part, minus the lenses before it, so overlaps draw once.
    for (size_t i = 0; i < ctx.masks.size(); ++i) {
      clip::Polygon in = clip::intersect(quad, ctx.masks[i].polygon);
      if (in.empty()) continue;
      std::vector<clip::Polygon> parts{in};
      for (size_t j = 0; j < i && !parts.empty(); ++j) {
        next.clear();
        for (auto& p : parts) clip::subtract(p, ctx.masks[j].polygon, ctx.masks[j].center, next);
        parts.swap(next);
      }
      pieces.insert(pieces.end(), parts.begin(), parts.end());
    }
  } else {
    pieces.push_back(quad);
    for (const MaskShape& m : ctx.masks) {
      next.clear();
      for (auto& p : pieces) clip::subtract(p, m.polygon, m.center, next);
      pieces.swap(next);
      if (pieces.empty()) break;
    }
  }
  if (pieces.empty()) return;
  SDL_Color c{color.r8(), color.g8(), color.b8(), color.a8()};
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  for (auto& p : pieces) appendFan(p, corners, uv, c, verts, indices);
  ctx.device.drawTriangles(tex, verts, indices);
}

}  // namespace engine
