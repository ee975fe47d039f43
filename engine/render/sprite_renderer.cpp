#include "engine/render/sprite_renderer.h"

#include "engine/render/art_prefetch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/render/shine.h"

namespace engine {

void SpriteRenderer::setSprite(std::shared_ptr<Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
}

void SpriteRenderer::setAlphaMask(std::shared_ptr<Texture2D> mask) {
  if (mask == mask_) return;
  mask_ = std::move(mask);
  composite_.reset();
  composedSprite_ = nullptr;
}

void SpriteRenderer::localCorners(Vec2 out[4]) const {
  Rect b = sprite_->localBounds();
  out[0] = {b.x, b.y + b.h};
  out[1] = {b.x + b.w, b.y + b.h};
  out[2] = {b.x + b.w, b.y};
  out[3] = {b.x, b.y};
  // A flip mirrors the picture about the pivot (the object's origin).
  for (int i = 0; i < 4; ++i) {
    if (flipX) out[i].x = -out[i].x;
    if (flipY) out[i].y = -out[i].y;
  }
}

Rect SpriteRenderer::bounds() const {
  if (!gameObject()) return {};
  Affine2 m = transform().worldMatrix();
  if (!sprite_) {
    Vec2 p = m.apply({0, 0});
    return {p.x, p.y, 0, 0};
  }
  Vec2 c[4];
  localCorners(c);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& p : c) {
    Vec2 w = m.apply(p);
    x0 = std::min(x0, w.x); y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x); y1 = std::max(y1, w.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::compose(IntRect r) {
  const Texture2D& src = *sprite_->texture();
  const Texture2D& mask = *mask_;
  IntRect sr = sprite_->rect();
  int cw = composite_->width(), ch = composite_->height();
  int mw = mask.width(), mh = mask.height();
  // Nearest mask texel per column, looked up once per call.
  std::vector<int> maskX(static_cast<size_t>(r.w));
  for (int x = 0; x < r.w; ++x) maskX[x] = std::min(mw - 1, static_cast<int>((2LL * (r.x + x) + 1) * mw / (2LL * cw)));
  for (int y = r.y; y < r.y + r.h; ++y) {
    int my = std::min(mh - 1, static_cast<int>((2LL * y + 1) * mh / (2LL * ch)));
    const std::uint32_t* s = src.pixels() + static_cast<size_t>(sr.y + y) * src.stride() + sr.x + r.x;
    const std::uint32_t* m = mask.pixels() + static_cast<size_t>(my) * mask.stride();
    std::uint32_t* d = composite_->pixels() + static_cast<size_t>(y) * composite_->stride() + r.x;
    for (int x = 0; x < r.w; ++x) {
      std::uint32_t p = s[x];
      unsigned a = (Texture2D::alphaOf(p) * unsigned(Texture2D::alphaOf(m[maskX[x]])) + 127) / 255;
      d[x] = (p & 0x00ffffffu) | (std::uint32_t(a) << 24);
    }
  }
}

void SpriteRenderer::updateComposite() {
  IntRect sr = sprite_->rect();
  const auto& tex = sprite_->texture();
  bool full = !composite_ || composedSprite_ != sprite_.get() || composite_->width() != sr.w || composite_->height() != sr.h;
  IntRect dirty{};
  if (!full) {
    IntRect mr, tr;
    if (!mask_->changedSince(maskRevision_, mr) || !tex->changedSince(spriteRevision_, tr)) {
      full = true;
    } else {
      if (!mr.empty()) {
        // Mask texels to composite pixels, rounded outwards.
        int x0 = static_cast<int>(std::floor(double(mr.x) * sr.w / mask_->width()));
        int x1 = static_cast<int>(std::ceil(double(mr.x + mr.w) * sr.w / mask_->width()));
        int y0 = static_cast<int>(std::floor(double(mr.y) * sr.h / mask_->height()));
        int y1 = static_cast<int>(std::ceil(double(mr.y + mr.h) * sr.h / mask_->height()));
        dirty = {x0, y0, x1 - x0, y1 - y0};
      }
      if (!tr.empty()) {
        IntRect t{tr.x - sr.x, tr.y - sr.y, tr.w, tr.h};
        if (dirty.empty()) {
          dirty = t;
        } else {
          int x0 = std::min(dirty.x, t.x), y0 = std::min(dirty.y, t.y);
          int x1 = std::max(dirty.x + dirty.w, t.x + t.w), y1 = std::max(dirty.y + dirty.h, t.y + t.h);
          dirty = {x0, y0, x1 - x0, y1 - y0};
        }
      }
      int x0 = std::max(dirty.x, 0), y0 = std::max(dirty.y, 0);
      int x1 = std::min(dirty.x + dirty.w, sr.w), y1 = std::min(dirty.y + dirty.h, sr.h);
      dirty = (x1 > x0 && y1 > y0) ? IntRect{x0, y0, x1 - x0, y1 - y0} : IntRect{};
    }
  }
  maskRevision_ = mask_->revision();
  spriteRevision_ = tex->revision();
  if (full) {
    if (!composite_ || composite_->width() != sr.w || composite_->height() != sr.h)
      composite_ = std::make_shared<Texture2D>(sr.w, sr.h);
    composedSprite_ = sprite_.get();
    compose({0, 0, sr.w, sr.h});
    composite_->apply();
  } else if (!dirty.empty()) {
    compose(dirty);
    composite_->applyRect(dirty);
  }
}

void SpriteRenderer::draw(DrawContext& ctx) {
  if (!sprite_ || color_.a <= 0) return;
  Vec2 local[4], frame[4];
  localCorners(local);
  Affine2 m = ctx.worldToFrame * transform().worldMatrix();
  for (int i = 0; i < 4; ++i) frame[i] = m.apply(local[i]);

  Vec2 uv[4];
  Texture2D* picture = sprite_->texture().get();
  if (mask_) {
    updateComposite();
    picture = composite_.get();
    uv[0] = {0, 0}; uv[1] = {1, 0}; uv[2] = {1, 1}; uv[3] = {0, 1};
  } else {
    sprite_->uvCorners(uv);
  }
  // Upright (the usual case: 100 px art on a 96 px-per-unit screen): draw a copy made at the
  // exact size, on whole pixels. A sprite seen through a lens is drawn from that copy too, so its
  // parts away from the lens edge are plain copies.
  Rect shineLocal{0, 0, 1, 1};  // the part of the whole sprite drawn, for the light band
  if (!mask_ && !flipX && !flipY && std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0) {
    long x0 = std::lround(frame[0].x), x1 = std::lround(frame[1].x);
    long y0 = std::lround(frame[0].y), y1 = std::lround(frame[3].y);
    if (Texture2D* small = sprite_->resampled(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), ownSizeDrawing(frame))) {
      picture = small;
      if (small->trimmed()) {
        // A copy cut to its visible part sits where that part lies in the whole picture.
        float fw = static_cast<float>(small->fullWidth()), fh = static_cast<float>(small->fullHeight());
        shineLocal = {small->trimLeft() / fw, 1 - (small->trimTop() + small->height()) / fh, small->width() / fw,
                      small->height() / fh};
        x0 += small->trimLeft();
        y0 += small->trimTop();
      }
      x1 = x0 + small->width();  // drawn one to one, even when it came out a pixel off
      y1 = y0 + small->height();
      float fx0 = float(x0), fx1 = float(x1), fy0 = float(y0), fy1 = float(y1);
      frame[0] = {fx0, fy0}; frame[1] = {fx1, fy0}; frame[2] = {fx1, fy1}; frame[3] = {fx0, fy1};
      uv[0] = {0, 0}; uv[1] = {1, 0}; uv[2] = {1, 1}; uv[3] = {0, 1};
    }
  }
  SDL_Texture* tex = picture->sdlTexture();
  if (!tex) return;
  // An opaque picture drawn opaque needs no blending, which is several times cheaper.
  bool solid = color_.a8() == 255 && !mask_ && picture->opaque();
  lastPicture_ = picture;
  lastPictureOpaque_ = solid;
  if (solid) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  drawQuadMasked(ctx, tex, frame, uv, color_, maskInteraction);
  if (solid) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  if (shine::active(material_) && maskInteraction == SpriteMaskInteraction::None) {
    // Corners in drawQuad order (top-left, top-right, bottom-right, bottom-left).
    const float lx0 = shineLocal.x, lx1 = shineLocal.x + shineLocal.w, ly0 = shineLocal.y, ly1 = shineLocal.y + shineLocal.h;
    const Vec2 local[4] = {{lx0, ly1}, {lx1, ly1}, {lx1, ly0}, {lx0, ly0}};
    std::vector<shine::Vertex> tris;
    for (int k : {3, 2, 1, 3, 1, 0}) tris.push_back({frame[k], uv[k], local[k]});
    shine::draw(ctx.device, tex, tris, material_, color_.a);
  }
}

bool SpriteRenderer::ownSizeDrawing(const Vec2 frame[4]) const {
  // At its own size a sprite shows the worker's drawing of it only where that changes nothing: a
  // plain sprite (not seen through a lens) whose corners lie on whole pixels, as the drawing's do
  // (elsewhere the picture itself is drawn, where its neighbours expect it).
  if (maskInteraction != SpriteMaskInteraction::None) return false;
  for (int i = 0; i < 4; ++i)
    if (std::fabs(frame[i].x - std::round(frame[i].x)) > 1e-3f || std::fabs(frame[i].y - std::round(frame[i].y)) > 1e-3f)
      return false;
  return true;
}

bool SpriteRenderer::warm(DrawContext& ctx) {
  if (!sprite_ || color_.a <= 0 || mask_) return false;
  Vec2 local[4];
  localCorners(local);
  Affine2 m = ctx.worldToFrame * transform().worldMatrix();
  Texture2D& tex = *sprite_->texture();
  // What draw() copies one to one: an upright sprite at its screen size. Others are drawn from
  // the picture itself.
  if (flipX || flipY || std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f || !(m.a > 0) || !(m.d < 0)) return warmItself();
  Vec2 a = m.apply(local[0]), b = m.apply(local[1]), d = m.apply(local[3]);
  const int w = static_cast<int>(std::lround(b.x) - std::lround(a.x)), h = static_cast<int>(std::lround(d.y) - std::lround(a.y));
  if (w <= 0 || h <= 0) return false;
  // A size that moves from frame to frame (a breathing figure, a tweened one) is drawn from the
  // picture itself while it moves: that is readied, not a copy at a size gone by the next frame.
  const bool sizeMoves = warmW_ != 0 && (warmW_ != w || warmH_ != h);
  warmW_ = w;
  warmH_ = h;
  if (sizeMoves) return warmItself();
  const Vec2 frame[4] = {a, b, m.apply(local[2]), d};
  const bool ownSize = ownSizeDrawing(frame);
  const bool vector = tex.hasVectorSource() && tex.revision() == 0 && !tex.holdsPixels();
  if (const Texture2D* copy = sprite_->cachedResample();
      copy && std::abs(copy->fullWidth() - w) <= 1 && std::abs(copy->fullHeight() - h) <= 1) {
    if (copy->sdlReady()) return false;  // ready
    if (!copy->uploadPending() && !copy->holdsPixels() && tex.hasVectorSource() && tex.revision() == 0 &&
        !tex.hasOfferedPicture()) {
      // A copy drawn from the art whose SDL texture went while it was not shown (a glass back
      // after levels of other modes): the worker draws it again rather than the first frame.
      sprite_->forgetResampled();
      ArtPrefetch::get().drawAhead(tex, w);
      return false;
    }
  } else if (tex.hasOfferedPicture()) {
    if (!tex.offeredReady()) return false;  // the worker is on it
  } else if (w == tex.width() && tex.hasOfferedPixels() && !tex.sdlReady()) {
    // Its own drawing, from the worker: taken when done, then sent a band at a time below.
    if (!tex.offeredPixelsReady()) return false;  // the worker is on it
    tex.takeOwnDrawing();
  } else if (vector && (w != tex.width() || (ownSize && !tex.sdlReady()))) {
    // Not drawn at this size by anyone yet: the worker draws it while the cover stays.
    ArtPrefetch::get().drawAhead(tex, w);
    return false;
  }
  const Texture2D* cached = sprite_->cachedResample();
  Texture2D* picture = sprite_->resampled(w, h, ownSize);
  if (!picture) picture = &tex;
  if (picture->uploadPending()) {
    // A drawing still being sent (a full-screen one goes in bands): a band more, not all of it.
    picture->uploadPart(ArtPrefetch::get().pumpBytes());
    return true;
  }
  const bool work = picture != cached || !picture->sdlReady();
  picture->sdlTexture();
  return work;
}

bool SpriteRenderer::warmItself() {
  const std::shared_ptr<Texture2D>& tex = sprite_->texture();
  if (tex->sdlReady() || tex->holdsPixels() || !tex->hasVectorSource() || tex->revision() != 0) return false;
  if (!tex->hasOfferedPixels()) {
    ArtPrefetch::get().drawOwnAhead(tex);
    return false;
  }
  if (!tex->offeredPixelsReady()) return false;  // the worker is on it
  tex->takeOwnDrawing();
  if (!tex->uploadPending()) return false;  // not its own drawing after all: drawn when shown
  tex->uploadPart(ArtPrefetch::get().pumpBytes());
  return true;
}

bool SpriteRenderer::coversFrame(const DrawContext& ctx) const {
  if (!sprite_ || mask_ || maskInteraction != SpriteMaskInteraction::None || color_.a8() != 255) return false;
  if (!lastPictureOpaque_ || !lastPicture_) return false;
  if (lastPicture_ != sprite_->texture().get() && lastPicture_ != sprite_->cachedResample()) return false;
  if (lastPicture_->trimmed()) return false;  // a part of the picture, not all of it
  Vec2 local[4];
  localCorners(local);
  Affine2 m = ctx.worldToFrame * transform().worldMatrix();
  if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return false;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 p : local) {
    Vec2 f = m.apply(p);
    x0 = std::min(x0, f.x); y0 = std::min(y0, f.y);
    x1 = std::max(x1, f.x); y1 = std::max(y1, f.y);
  }
  // A pixel of margin: the picture is drawn on whole pixels, and may come out a pixel shorter.
  int w = ctx.device.width(), h = ctx.device.height();
  return x0 <= -1 && y0 <= -1 && x1 >= w + 1 && y1 >= h + 1;
}

}  // namespace engine
