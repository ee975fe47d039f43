#include "engine/render/shine.h"

#include <algorithm>
#include <cmath>

namespace engine::shine {

namespace {

struct Corner {
  Vertex v;
  float f;  // the band coordinate: local.x + kSlant * local.y
};

float bandCoord(const Vertex& v) { return v.local.x + kSlant * v.local.y; }

Corner lerp(const Corner& a, const Corner& b, float t) {
  return {{Vec2::lerp(a.v.frame, b.v.frame, t), Vec2::lerp(a.v.tex, b.v.tex, t), Vec2::lerp(a.v.local, b.v.local, t)},
          a.f + (b.f - a.f) * t};
}

// Keeps the part of the convex polygon where sign * (f - limit) >= 0.
void clip(std::vector<Corner>& poly, float limit, float sign) {
  std::vector<Corner> out;
  out.reserve(poly.size() + 2);
  for (size_t i = 0; i < poly.size(); ++i) {
    const Corner& a = poly[i];
    const Corner& b = poly[(i + 1) % poly.size()];
    float da = sign * (a.f - limit), db = sign * (b.f - limit);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(lerp(a, b, da / (da - db)));
  }
  poly.swap(out);
}

}  // namespace

bool active(const Material& m) {
  if (!m.hasFloat(Material::kTimeController)) return false;
  float t = m.getFloat(Material::kTimeController);
  return t > 0 && t < 1 && m.getFloat(Material::kWidth, 0.2f) > 0;
}

std::vector<SDL_Vertex> band(const std::vector<Vertex>& triangles, const Material& m, float alpha) {
  std::vector<SDL_Vertex> out;
  if (!active(m) || alpha <= 0) return out;
  float width = std::min(m.getFloat(Material::kWidth, 0.2f), 1.0f);
  float half = width / 2;
  // The band's middle runs from just before the picture's left edge (f = 0) to just past its
  // right edge (f = 1 + kSlant), so it enters and leaves whole.
  float centre = -half + m.getFloat(Material::kTimeController) * (1 + kSlant + width);
  Uint8 a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
  auto emit = [&](const Corner& c) {
    float light = std::clamp(1 - std::fabs(c.f - centre) / half, 0.0f, 1.0f) * kStrength;
    Uint8 l = static_cast<Uint8>(std::lround(light * 255));
    out.push_back(SDL_Vertex{{c.v.frame.x, c.v.frame.y}, SDL_Color{l, l, l, a}, {c.v.tex.x, c.v.tex.y}});
  };
  for (size_t i = 0; i + 3 <= triangles.size(); i += 3) {
    // The rising half and the falling half separately: the light is linear inside each.
    for (int side = 0; side < 2; ++side) {
      std::vector<Corner> poly;
      for (size_t k = 0; k < 3; ++k) poly.push_back({triangles[i + k], bandCoord(triangles[i + k])});
      clip(poly, side == 0 ? centre - half : centre, 1);
      clip(poly, side == 0 ? centre : centre + half, -1);
      for (size_t k = 1; k + 1 < poly.size(); ++k) {
        emit(poly[0]);
        emit(poly[k]);
        emit(poly[k + 1]);
      }
    }
  }
  return out;
}

void draw(RenderDevice& device, SDL_Texture* tex, const std::vector<Vertex>& triangles, const Material& m, float alpha) {
  if (!tex) return;
  std::vector<SDL_Vertex> verts = band(triangles, m, alpha);
  if (verts.empty()) return;
  std::vector<int> indices(verts.size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
  SDL_BlendMode before = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex, &before);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
  device.drawTriangles(tex, verts, indices);
  SDL_SetTextureBlendMode(tex, before);
}

}  // namespace engine::shine
