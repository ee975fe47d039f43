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
