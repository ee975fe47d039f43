#include "engine/render/render_device.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

bool reportFailure(const char* what) {
  static bool logged = false;  // a broken draw would repeat every frame: say it once
  if (!logged) {
    logged = true;
    log::error("render: {} failed: {}", what, SDL_GetError());
  }
  return false;
}

bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

SDL_Color toSdl(Color c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

// True when the quad is an upright rectangle whose texture coordinates run the same way (no flip,
// no rotation): SDL's scaled blit draws that far faster than the triangle rasteriser.
bool isUprightCopy(const Vec2 c[4], const Vec2 uv[4]) {
  return near(c[0].y, c[1].y) && near(c[3].y, c[2].y) && near(c[0].x, c[3].x) && near(c[1].x, c[2].x) &&
         c[0].x < c[1].x && c[0].y < c[3].y && near(uv[0].y, uv[1].y) && near(uv[3].y, uv[2].y) &&
         near(uv[0].x, uv[3].x) && near(uv[1].x, uv[2].x) && uv[0].x < uv[1].x && uv[0].y < uv[3].y;
}

}  // namespace

bool RenderDevice::drawTriangles(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices) {
  if (!r_) return false;
  if (verts.empty() || indices.empty()) return true;
  // Geometry takes its tint from the vertices; a modulation left on the texture by a copy must not add to it.
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  if (SDL_RenderGeometry(r_, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                         static_cast<int>(indices.size())) != 0)
    return reportFailure("SDL_RenderGeometry");
  return true;
}

bool RenderDevice::drawQuad(SDL_Texture* tex, const Vec2 corners[4], const Vec2 uv[4], Color color) {
  if (!r_) return false;
  if (color.a <= 0) return true;
  if (tex && isUprightCopy(corners, uv)) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return reportFailure("SDL_QueryTexture");
    float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[1].x, y1 = corners[3].y;
    // Clip to the frame ourselves: SDL scales a partly visible copy through a temporary surface
    // of the whole destination size.
    float cx0 = std::max(x0, 0.0f), cy0 = std::max(y0, 0.0f);
    float cx1 = std::min(x1, static_cast<float>(w_)), cy1 = std::min(y1, static_cast<float>(h_));
    if (cx0 >= cx1 || cy0 >= cy1) return true;
    float su0 = uv[0].x * tw, sv0 = uv[0].y * th, su1 = uv[1].x * tw, sv1 = uv[3].y * th;
    float ku = (su1 - su0) / (x1 - x0), kv = (sv1 - sv0) / (y1 - y0);
    int sx0 = static_cast<int>(std::lround(su0 + (cx0 - x0) * ku));
    int sy0 = static_cast<int>(std::lround(sv0 + (cy0 - y0) * kv));
    int sx1 = static_cast<int>(std::lround(su0 + (cx1 - x0) * ku));
    int sy1 = static_cast<int>(std::lround(sv0 + (cy1 - y0) * kv));
    SDL_Rect src{sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
    SDL_FRect dst{cx0, cy0, cx1 - cx0, cy1 - cy0};
    SDL_SetTextureColorMod(tex, color.r8(), color.g8(), color.b8());
    SDL_SetTextureAlphaMod(tex, color.a8());
    if (SDL_RenderCopyF(r_, tex, &src, &dst) != 0) return reportFailure("SDL_RenderCopyF");
    return true;
  }
  SDL_Color c = toSdl(color);
  std::vector<SDL_Vertex> v(4);
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{corners[i].x, corners[i].y}, c, {uv[i].x, uv[i].y}};
  static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
  return drawTriangles(tex, v, kQuad);
}

bool RenderDevice::fillRect(const Rect& frameRect, Color color) {
  if (!r_) return false;
  if (color.a <= 0 || frameRect.w <= 0 || frameRect.h <= 0) return true;
  SDL_SetRenderDrawBlendMode(r_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, color.r8(), color.g8(), color.b8(), color.a8());
  SDL_FRect r{frameRect.x, frameRect.y, frameRect.w, frameRect.h};
  if (SDL_RenderFillRectF(r_, &r) != 0) return reportFailure("SDL_RenderFillRectF");
  return true;
}

}  // namespace engine
