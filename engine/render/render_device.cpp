#include "engine/render/render_device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/log.h"
#include "engine/render/render_context.h"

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

struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T> void value(const T& v) { bytes(&v, sizeof v); }
};

IntRect outwards(float x0, float y0, float x1, float y1, int w, int h) {
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1), iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  int ix1 = std::min(w, static_cast<int>(std::ceil(x1)) + 1), iy1 = std::min(h, static_cast<int>(std::ceil(y1)) + 1);
  if (ix1 <= ix0 || iy1 <= iy0) return {};
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

}  // namespace

namespace {
// The corners {x0, y0, x1, y1} of the box round the vertices the indices use; x0 > x1 when none.
std::array<float, 4> extentOf(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i : indices) {
    if (i < 0 || i >= static_cast<int>(verts.size())) continue;
    const SDL_FPoint& p = verts[static_cast<size_t>(i)].position;
    x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1, y1};
}
SDL_FRect spanOf(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices) {
  const auto [x0, y0, x1, y1] = extentOf(verts, indices);
  return x0 <= x1 ? SDL_FRect{x0, y0, x1 - x0, y1 - y0} : SDL_FRect{0, 0, -1, -1};
}
std::uint64_t nextSharedSerial() {
  static std::uint64_t serial = 0;  // main thread only, like all drawing
  return ++serial;
}
}  // namespace

SharedTriangles::SharedTriangles(std::vector<SDL_Vertex> v, std::vector<int> i)
    : verts(std::move(v)), indices(std::move(i)), serial(nextSharedSerial()), box(spanOf(verts, indices)) {}

namespace {
bool whole(float v) { return v == std::floor(v) && std::fabs(v) < 1e7f; }

// A blended copy to whole pixels at another size than its source, of a texture SDL scales
// smoothly: SDL scales it into a picture of the destination size, then blends that in.
bool scalesThroughPicture(const DrawCall& c) {
  if (c.kind != DrawCall::Kind::Copy || !c.tex || c.blend != SDL_BLENDMODE_BLEND || c.texStamp == 0) return false;
  if (c.src.w <= 0 || c.src.h <= 0 || (c.src.w == c.dst.w && c.src.h == c.dst.h)) return false;
  if (!whole(c.dst.x) || !whole(c.dst.y) || !whole(c.dst.w) || !whole(c.dst.h) || c.dst.w < 1 || c.dst.h < 1) return false;
  if (c.dst.w * c.dst.h > 4096.0f * 4096.0f) return false;
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  return SDL_GetTextureScaleMode(c.tex, &mode) == 0 && mode == SDL_ScaleModeLinear;
}
}  // namespace

bool RenderDevice::recordingFrame() const { return record_ && SDL_GetRenderTarget(r_) == nullptr; }

void RenderDevice::push(DrawCall&& c) {
  Hasher h;
  h.value(c.kind);
  h.value(c.blend);
  h.value(c.tex);
  h.value(c.color);
  if (c.kind == DrawCall::Kind::Geometry && c.shared) {
    const SDL_FRect& b = c.shared->box;
    c.bounds = b.w >= 0 ? outwards(b.x, b.y, b.x + b.w, b.y + b.h, w_, h_) : IntRect{};
    h.value(c.shared->serial);
  } else if (c.kind == DrawCall::Kind::Geometry) {
    const auto [x0, y0, x1, y1] = extentOf(c.verts, c.indices);
    c.bounds = x0 <= x1 ? outwards(x0, y0, x1, y1, w_, h_) : IntRect{};
    h.bytes(c.verts.data(), c.verts.size() * sizeof(SDL_Vertex));
    h.bytes(c.indices.data(), c.indices.size() * sizeof(int));
  } else {
    c.bounds = outwards(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h, w_, h_);
    h.value(c.src);
    h.value(c.dst);
  }
  if (c.bounds.empty()) return;  // nothing of it lands on the frame
  c.scaledAhead = scaled_ && scalesThroughPicture(c);
  if (c.scaledAhead) scaledCopy(c, false);  // still shown: kept
  c.shape = h.h;
  h.value(c.texStamp);
  c.hash = h.h;
  record_->push_back(std::move(c));
}

void blendFillArgb8888(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
  const unsigned a = color.a, inva = 255u - a;
  // What the colour adds to every pixel, channel by channel (B, G, R, A in memory order).
  const unsigned add[4] = {color.b * a / 255u, color.g * a / 255u, color.r * a / 255u, a};
  // x / 255 rounded down, for x <= 255 * 255: (x + 1 + (x >> 8)) >> 8.
  std::array<std::uint8_t, 256> keep{};
  for (unsigned s = 0; s < 256; ++s) keep[s] = static_cast<std::uint8_t>(inva * s / 255u);
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    std::uint8_t* p = base + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) + static_cast<size_t>(rect.x) * 4;
    int n = rect.w;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i mul = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i plus = _mm_setr_epi16(static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]),
                                        static_cast<short>(add[3]), static_cast<short>(add[0]), static_cast<short>(add[1]),
                                        static_cast<short>(add[2]), static_cast<short>(add[3]));
    auto half = [&](__m128i v) {
      __m128i x = _mm_mullo_epi16(v, mul);
      x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
      return _mm_add_epi16(x, plus);
    };
    for (; n >= 4; n -= 4, p += 16) {
      __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      __m128i lo = half(_mm_unpacklo_epi8(px, zero));
      __m128i hi = half(_mm_unpackhi_epi8(px, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; n > 0; --n, p += 4)
      for (int ch = 0; ch < 4; ++ch) p[ch] = static_cast<std::uint8_t>(keep[p[ch]] + add[ch]);
  }
}

// A blended fill drawn straight into the software renderer's surface, which SDL would blend a
// channel at a time (about three times a plain blit over the whole frame). Only where the result
// is SDL's own: an ARGB8888 target, no scale, the viewport the whole surface, whole-pixel edges.
// False leaves the fill to SDL.
bool RenderDevice::blendFillOnTarget(const DrawCall& c) {
  if (!target_ || target_->format->format != SDL_PIXELFORMAT_ARGB8888 || c.blend != SDL_BLENDMODE_BLEND) return false;
  if (c.color.a == 0 || c.color.a == 255) return false;
  if (!whole(c.dst.x) || !whole(c.dst.y) || !whole(c.dst.w) || !whole(c.dst.h) || c.dst.w < 1 || c.dst.h < 1) return false;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(r_, &sx, &sy);
  SDL_Rect view{};
  SDL_RenderGetViewport(r_, &view);
  if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != target_->w || view.h != target_->h) return false;
  SDL_Rect area{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w), static_cast<int>(c.dst.h)};
  SDL_Rect bounds{0, 0, target_->w, target_->h};
  if (SDL_RenderIsClipEnabled(r_)) {
    SDL_RenderGetClipRect(r_, &bounds);
    SDL_Rect all{0, 0, target_->w, target_->h};
    if (!SDL_IntersectRect(&bounds, &all, &bounds)) return true;
  }
  SDL_Rect rect{};
  if (!SDL_IntersectRect(&area, &bounds, &rect)) return true;
  SDL_RenderFlush(r_);  // what SDL has queued lands first
  if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
  blendFillArgb8888(target_, rect, c.color);
  if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
  return true;
}

bool RenderDevice::replay(const DrawCall& c) {
  if (!r_) return false;
  switch (c.kind) {
    case DrawCall::Kind::Geometry:
      if (c.tex) {
        SDL_SetTextureColorMod(c.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.tex, 255);
        SDL_SetTextureBlendMode(c.tex, c.blend);
      } else {
        SDL_SetRenderDrawBlendMode(r_, c.blend);
      }
      {
        const auto& verts = c.shared ? c.shared->verts : c.verts;
        const auto& indices = c.shared ? c.shared->indices : c.indices;
        int failed = SDL_RenderGeometry(r_, c.tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                                        static_cast<int>(indices.size()));
        if (c.tex) SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
        if (failed != 0) return reportFailure("SDL_RenderGeometry");
      }
      return true;
    case DrawCall::Kind::Copy: {
      if (SDL_Texture* sized = c.scaledAhead ? scaledCopy(c, true) : nullptr) {
        SDL_SetTextureColorMod(sized, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(sized, c.color.a);
        const SDL_Rect all{0, 0, static_cast<int>(c.dst.w), static_cast<int>(c.dst.h)};
        if (SDL_RenderCopyF(r_, sized, &all, &c.dst) != 0) return reportFailure("SDL_RenderCopyF");
        return true;
      }
      SDL_SetTextureColorMod(c.tex, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.tex, c.color.a);
      SDL_SetTextureBlendMode(c.tex, c.blend);
      int failed = SDL_RenderCopyF(r_, c.tex, &c.src, &c.dst);
      SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
      if (failed != 0) return reportFailure("SDL_RenderCopyF");
      return true;
    }
    case DrawCall::Kind::Fill:
      if (blendFillOnTarget(c)) return true;
      SDL_SetRenderDrawBlendMode(r_, c.blend);
      SDL_SetRenderDrawColor(r_, c.color.r, c.color.g, c.color.b, c.color.a);
      if (SDL_RenderFillRectF(r_, &c.dst) != 0) return reportFailure("SDL_RenderFillRectF");
      return true;
  }
  return true;
}

SDL_Texture* RenderDevice::scaledCopy(const DrawCall& c, bool make) {
  if (!scaled_ || !r_) return nullptr;
  const int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
  for (ScaledCopies::Entry& e : scaled_->entries) {
    if (e.from == c.tex && e.stamp == c.texStamp && e.w == w && e.h == h && e.src.x == c.src.x && e.src.y == c.src.y &&
        e.src.w == c.src.w && e.src.h == c.src.h) {
      e.used = scaled_->frame;
      return e.copy;
    }
  }
  if (!make) return nullptr;
  Uint32 format = 0;
  if (SDL_QueryTexture(c.tex, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_Texture* copy = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;  // drawn scaled as it comes
  // Scaled as SDL scales it on its way to the frame: unblended, untinted, smoothly.
  SDL_Texture* target = SDL_GetRenderTarget(r_);
  bool made = SDL_SetRenderTarget(r_, copy) == 0;
  if (made) {
    SDL_SetTextureColorMod(c.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.tex, 255);
    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_NONE);
    const SDL_Rect all{0, 0, w, h};
    made = SDL_RenderCopy(r_, c.tex, &c.src, &all) == 0;
    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r_, target);  // the frame's clip rectangle comes back with it
  }
  if (!made) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  scaled_->entries.push_back({c.tex, c.texStamp, c.src, w, h, copy, scaled_->frame});
  return copy;
}

bool RenderDevice::prepare(const DrawCall& c) {
  if (!c.scaledAhead || scaledCopy(c, false) || !scaledCopy(c, true)) return false;
  // Made for frames to come (under a cover, nothing draws it yet): kept a while unshown.
  scaled_->entries.back().used = scaled_->frame + kPreparedFrames;
  return true;
}

void RenderDevice::endFrame() {
  if (!scaled_) return;
  const std::uint64_t frame = scaled_->frame++;
  std::erase_if(scaled_->entries, [frame](const ScaledCopies::Entry& e) {
    // A large one (a popup's panel growing into place, a new size every frame) lasts its frame.
    const bool large = static_cast<long long>(e.w) * e.h > kKeptPixels;
    if (large ? e.used > frame : e.used + 1 >= frame) return false;
    SDL_DestroyTexture(e.copy);
    return true;
  });
}

void RenderDevice::dropScaledCopies() {
  if (!scaled_) return;
  for (const ScaledCopies::Entry& e : scaled_->entries) SDL_DestroyTexture(e.copy);
  scaled_->entries.clear();
}

bool RenderDevice::copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, Color color) {
  if (!r_ || !tex) return false;
  if (color.a <= 0) return true;
  DrawCall c;
  c.kind = DrawCall::Kind::Copy;
  c.blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex, &c.blend);
  c.tex = tex;
  c.color = toSdl(color);
  c.src = src;
  c.dst = dst;
  if (recordingFrame()) {
    c.texStamp = RenderContext::textureStamp(tex);
    push(std::move(c));
    return true;
  }
  return replay(c);
}

bool RenderDevice::drawTriangles(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices) {
  if (!r_) return false;
  if (verts.empty() || indices.empty()) return true;
  if (recordingFrame()) {
    // The blend mode in force now: the texture's own, or the renderer's for flat colour.
    DrawCall c;
    c.kind = DrawCall::Kind::Geometry;
    c.tex = tex;
    if (tex) {
      SDL_GetTextureBlendMode(tex, &c.blend);
      c.texStamp = RenderContext::textureStamp(tex);
    } else {
      SDL_GetRenderDrawBlendMode(r_, &c.blend);
    }
    c.verts = verts;
    c.indices = indices;
    push(std::move(c));
    return true;
  }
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

bool RenderDevice::drawTriangles(const std::shared_ptr<const SharedTriangles>& tris) {
  if (!r_) return false;
  if (!tris || tris->verts.empty() || tris->indices.empty()) return true;
  if (recordingFrame()) {
    DrawCall c;
    c.kind = DrawCall::Kind::Geometry;
    SDL_GetRenderDrawBlendMode(r_, &c.blend);
    c.shared = tris;
    push(std::move(c));
    return true;
  }
  if (SDL_RenderGeometry(r_, nullptr, tris->verts.data(), static_cast<int>(tris->verts.size()), tris->indices.data(),
                         static_cast<int>(tris->indices.size())) != 0)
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
    return copy(tex, src, dst, color);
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
  DrawCall c;
  c.kind = DrawCall::Kind::Fill;
  c.blend = color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  c.color = toSdl(color);
  c.dst = {frameRect.x, frameRect.y, frameRect.w, frameRect.h};
  if (recordingFrame()) {
    // Untextured triangles drawn next take the renderer's blend mode, as they would have.
    SDL_SetRenderDrawBlendMode(r_, c.blend);
    push(std::move(c));
    return true;
  }
  return replay(c);
}

}  // namespace engine
