// Thin drawing layer over one SDL_Renderer, shared by the world renderers and the UI.
// Coordinates are frame pixels with the origin at the TOP-left (SDL's convention); callers that
// think in screen space (origin bottom-left, y up) flip with toFrame().
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/math.h"

namespace engine {

class RenderDevice {
 public:
  RenderDevice() = default;
  explicit RenderDevice(SDL_Renderer* r, int w, int h) : r_(r), w_(w), h_(h) {}

  SDL_Renderer* sdl() const { return r_; }
  int width() const { return w_; }   // frame size in pixels
  int height() const { return h_; }
  // Screen point (origin bottom-left) to frame pixel (origin top-left).
  Vec2 toFrame(Vec2 screen) const { return {screen.x, static_cast<float>(h_) - screen.y}; }

  // Draws triangles; `tex` may be null for flat colour. Returns false (and logs once) on failure.
  bool drawTriangles(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices);
  // A textured quad: corners in frame pixels (order: top-left, top-right, bottom-right, bottom-left)
  // and their texture coordinates (0..1), tinted by `color`.
  bool drawQuad(SDL_Texture* tex, const Vec2 corners[4], const Vec2 uv[4], Color color);
  // An axis-aligned flat rectangle in frame pixels.
  bool fillRect(const Rect& frameRect, Color color);

 private:
  SDL_Renderer* r_ = nullptr;
  int w_ = 0, h_ = 0;
};

}  // namespace engine
