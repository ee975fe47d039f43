/*
 * Draws into, clears and reads back an offscreen texture through the live SDL renderer. Each
 * operation that touches the target binds it with a TargetScope, which puts the previous target
 * back on every way out, so a draw may sit inside another. Sprites go through draw() and a
 * temporary RenderDevice. Pixels return to the CPU side only through readBack(), which
 * toTexture2D() runs before it copies them.
 */
#include "engine/render/render_texture.h"

#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_context.h"

namespace engine {

namespace {

// Binds a target for the scope and restores the previous one.
class TargetScope {
 public:
  // The previous target is read in the initialiser list, before the bind replaces it.
  TargetScope(SDL_Renderer* r, SDL_Texture* t) : r_(r), prev_(SDL_GetRenderTarget(r)) {
    ok_ = SDL_SetRenderTarget(r, t) == 0;
    RenderContext::touchTexture(t);  // whatever is drawn now changes its pixels
    if (!ok_) log::error("render texture: cannot bind target: {}", SDL_GetError());
  }
  ~TargetScope() { SDL_SetRenderTarget(r_, prev_); }
  bool ok() const { return ok_; }

 private:
  SDL_Renderer* r_;
  SDL_Texture* prev_;
  bool ok_ = false;
};

}  // namespace

RenderTexture::RenderTexture(int width, int height) : texture_(std::make_shared<Texture2D>(width, height)) {
  texture_->target_ = true;
}

bool RenderTexture::clear(Color c) {
  // Comes before the renderer check, so the texture gets its fill even when this returns false.
  texture_->fill(c);
  SDL_Renderer* r = RenderContext::renderer();
  SDL_Texture* t = texture_->sdlTexture();
  if (!r || !t) return false;
  TargetScope scope(r, t);
  if (!scope.ok()) return false;
  SDL_SetRenderDrawColor(r, c.r8(), c.g8(), c.b8(), c.a8());
  return SDL_RenderClear(r) == 0;
}

bool RenderTexture::draw(const std::function<void(RenderDevice&)>& fn) {
  SDL_Renderer* r = RenderContext::renderer();
  SDL_Texture* t = texture_->sdlTexture();
  if (!r || !t) return false;
  TargetScope scope(r, t);
  if (!scope.ok()) return false;
  // A fresh device has no record list, so its calls draw at once; it dies on return, so fn must
  // not keep the reference.
  RenderDevice dev(r, width(), height());
  fn(dev);
  return true;
}

bool RenderTexture::drawSprite(const Sprite& sprite, Vec2 pos, float scale, float rotationDeg, Color tint) {
  SDL_Texture* tex = sprite.texture()->sdlTexture();
  if (!tex) return false;
  IntRect sr = sprite.rect();
  float w = sr.w * scale, h = sr.h * scale;
  float x0 = -sprite.pivot().x * w, y0 = -sprite.pivot().y * h;
  // Top-left first, with y up: a 10 pixel wide sprite at scale 2 with pivot x 0.5 spans x from -10
  // to 10.
  Vec2 local[4] = {{x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}, {x0, y0}};
  Affine2 m = Affine2::trs(pos, rotationDeg, {1, 1});
  Vec2 corners[4], uv[4];
  float th = static_cast<float>(height());
  for (int i = 0; i < 4; ++i) {
    Vec2 p = m.apply(local[i]);
    // Frame pixels count down from the top: in a target 100 high, y 30 becomes 70.
    corners[i] = {p.x, th - p.y};
  }
  sprite.uvCorners(uv);
  // Stays false if draw() cannot bind and never runs the lambda.
  bool ok = false;
  draw([&](RenderDevice& d) { ok = d.drawQuad(tex, corners, uv, tint); });
  return ok;
}

bool RenderTexture::readBack() {
  SDL_Renderer* r = RenderContext::renderer();
  SDL_Texture* t = texture_->sdlTexture();
  if (!r || !t) return false;
  int w = width(), h = height();
  std::vector<std::uint32_t> rows(static_cast<size_t>(w) * h);
  {
    TargetScope scope(r, t);
    if (!scope.ok()) return false;
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, rows.data(), w * 4) != 0) {
      log::error("render texture: cannot read pixels: {}", SDL_GetError());
      return false;
    }
  }
  // SDL's rows start at the top, the texture's at the bottom: with h = 4, row 0 takes row 3.
  for (int y = 0; y < h; ++y)
    std::memcpy(texture_->pixels() + static_cast<size_t>(y) * w, rows.data() + static_cast<size_t>(h - 1 - y) * w,
                static_cast<size_t>(w) * 4);
  texture_->noteChange({0, 0, w, h});
  texture_->opaqueKnown_ = false;
  return true;
}

std::shared_ptr<Texture2D> RenderTexture::toTexture2D() {
  if (!readBack()) return nullptr;
  auto copy = std::make_shared<Texture2D>(width(), height());
  std::memcpy(copy->pixels(), texture_->pixels(), static_cast<size_t>(width()) * height() * 4);
  copy->opaqueKnown_ = false;
  return copy;
}

}  // namespace engine
