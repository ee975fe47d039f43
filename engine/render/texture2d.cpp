#include "engine/render/texture2d.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <unordered_set>
#include <sstream>
#include <optional>
#include <string_view>

#include "engine/core/frame_probe.h"
#include "engine/core/log.h"
#include "engine/render/render_context.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/svg_dashes.h"

namespace engine {

namespace {

bool endsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

IntRect clampRect(IntRect r, int w, int h) {
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// The root <svg ...> tag must be complete and give the picture's size (width and height, or a
// viewBox): the size is what sets the sprite's world size, and SDL_image leaks on documents it
// cannot size.
bool svgHasSize(const char* data, size_t size, std::string& err) {
  std::string_view text(data, size);
  size_t open = text.find("<svg");
  size_t close = open == std::string_view::npos ? open : text.find('>', open);
  if (close == std::string_view::npos) {
    err = "no complete <svg> tag";
    return false;
  }
  std::string_view tag = text.substr(open, close - open);
  auto has = [&](std::string_view attr) {
    for (size_t p = tag.find(attr); p != std::string_view::npos; p = tag.find(attr, p + 1)) {
      size_t q = p + attr.size();
      while (q < tag.size() && (tag[q] == ' ' || tag[q] == '\t' || tag[q] == '\n' || tag[q] == '\r')) ++q;
      bool wordStart = p == 0 || tag[p - 1] == ' ' || tag[p - 1] == '\t' || tag[p - 1] == '\n' || tag[p - 1] == '\r';
      if (wordStart && q < tag.size() && tag[q] == '=') return true;
    }
    return false;
  };
  if ((has("width") && has("height")) || has("viewBox")) return true;
  err = "the <svg> tag gives no size (width and height, or viewBox)";
  return false;
}

// Rasterises SVG bytes at their own size × scale, in one pass: the size comes from the root tag
// when it can be read there, else from a first rasterisation at the natural size.
SurfacePtr rasteriseSvg(const void* data, size_t size, float scale, std::string& err) {
  if (!svgHasSize(static_cast<const char*>(data), size, err)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) {
    err = SDL_GetError();
    return nullptr;
  }
  SurfacePtr s;
  bool scaled = std::fabs(scale - 1.0f) > 1e-4f && scale > 0;
  float natW = 0, natH = 0;
  if (!scaled) {
    s.reset(IMG_LoadSizedSVG_RW(rw, 0, 0));
    if (s && !Texture2D::sizeAllowed(s->w, s->h, err)) s.reset();
  } else if (Texture2D::svgSize(std::string_view(static_cast<const char*>(data), size), natW, natH)) {
    // The size is in the root tag: one pass at the size asked.
    const double w = std::max(1.0, std::round(std::ceil(natW) * static_cast<double>(scale)));
    const double h = std::max(1.0, std::round(std::ceil(natH) * static_cast<double>(scale)));
    if (Texture2D::sizeAllowed(w, h, err)) s.reset(IMG_LoadSizedSVG_RW(rw, static_cast<int>(w), 0));
    else err += " at scale " + std::to_string(scale);
  } else {
    s.reset(IMG_LoadSizedSVG_RW(rw, 0, 0));
    if (s) {
      const double w = std::max(1.0, std::round(s->w * static_cast<double>(scale)));
      const double h = std::max(1.0, std::round(s->h * static_cast<double>(scale)));
      if (Texture2D::sizeAllowed(w, h, err)) {
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        s.reset(IMG_LoadSizedSVG_RW(rw, static_cast<int>(w), 0));
      } else {
        err += " at scale " + std::to_string(scale);
        s.reset();
      }
    }
  }
  if (!s && err.empty()) err = IMG_GetError();
  SDL_RWclose(rw);
  return s;
}

// Copies a surface's pixels (any format; its row 0 is the top) into `dst`, w x h ARGB words with
// row 0 at the bottom, without a converted copy of the whole surface in between: a picture is
// drawn on a worker while the level is covered, and each full-screen copy costs 8 MB. Copies what
// overlaps when the sizes differ. False when SDL cannot convert the format.
bool copyFlipped(SDL_Surface* s, std::uint32_t* dst, int w, int h) {
  const int cw = std::min(w, s->w), ch = std::min(h, s->h);
  if (cw <= 0 || ch <= 0) return true;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  bool ok = true;
  const auto* src = static_cast<const std::uint8_t*>(s->pixels);
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
    for (int y = 0; y < ch; ++y)
      std::memcpy(dst + static_cast<size_t>(h - 1 - y) * w, src + static_cast<size_t>(y) * s->pitch, static_cast<size_t>(cw) * 4);
  } else if (!SDL_ISPIXELFORMAT_INDEXED(s->format->format) && cw == w && ch == h) {
    // Converted in one call straight into place (top row first), then the rows swapped round.
    ok = SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, dst, w * 4) == 0;
    for (int y = 0; ok && y < h / 2; ++y)
      std::swap_ranges(dst + static_cast<size_t>(y) * w, dst + static_cast<size_t>(y + 1) * w, dst + static_cast<size_t>(h - 1 - y) * w);
  } else {
    ok = false;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (ok) return true;
  SurfacePtr conv(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!conv) return false;
  return copyFlipped(conv.get(), dst, w, h);
}

// The smallest rect holding every pixel of a 32-bit surface that is not fully clear; empty when
// all are clear. False when the surface has no alpha to look at.
bool visibleBounds(SDL_Surface* s, SDL_Rect& out) {
  if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) return false;
  const Uint32 amask = s->format->Amask;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
    int first = -1, last = -1;
    for (int x = 0; x < s->w; ++x)
      if (row[x] & amask) { first = x; break; }
    if (first < 0) continue;
    for (int x = s->w - 1; x >= first; --x)
      if (row[x] & amask) { last = x; break; }
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  out = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return true;
}

// The part `keep` of a 32-bit drawing as an ARGB8888 surface of its own size (row 0 at the top):
// the drawing itself when it is all of it (its colour bytes swapped in place when it came as
// ABGR), else a copy of the part; null when SDL cannot convert it.
SurfacePtr argbPart(SurfacePtr s, SDL_Rect keep) {
  const bool whole = keep.x == 0 && keep.y == 0 && keep.w == s->w && keep.h == s->h;
  const Uint32 f = s->format->format;
  if ((f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_ABGR8888) && !SDL_MUSTLOCK(s.get())) {
    const bool swap = f == SDL_PIXELFORMAT_ABGR8888;
    SurfacePtr out;
    if (!whole) {
      out.reset(SDL_CreateRGBSurfaceWithFormat(0, keep.w, keep.h, 32, SDL_PIXELFORMAT_ARGB8888));
      if (!out) return nullptr;
    }
    SDL_Surface* dst = whole ? s.get() : out.get();
    for (int y = 0; y < keep.h; ++y) {
      const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                static_cast<size_t>(keep.y + y) * s->pitch) + keep.x;
      auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + static_cast<size_t>(y) * dst->pitch);
      if (!swap) {
        if (!whole) std::memcpy(to, from, static_cast<size_t>(keep.w) * 4);
        continue;
      }
      for (int x = 0; x < keep.w; ++x) {
        const std::uint32_t p = from[x];
        to[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
      }
    }
    // The whole drawing swapped in place: its header still names the old format; only its
    // pixels and pitch are read from here on.
    return whole ? std::move(s) : std::move(out);
  }
  SurfacePtr conv(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!conv) return nullptr;
  s.reset();
  return argbPart(std::move(conv), keep);
}

// A number at the start of `v` with an optional "px"; false for other units or trailing text.
bool plainNumber(std::string_view v, float& out) {
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  if (v.empty() || v.size() > 40) return false;
  std::string copy(v);
  char* end = nullptr;
  float f = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !(f > 0) || !std::isfinite(f)) return false;
  out = f;
  return true;
}

// The value of attribute `name` in the tag, or nullopt.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  for (size_t p = tag.find(name); p != std::string_view::npos; p = tag.find(name, p + 1)) {
    bool wordStart = p > 0 && std::isspace(static_cast<unsigned char>(tag[p - 1]));
    size_t q = p + name.size();
    while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
    if (!wordStart || q >= tag.size() || tag[q] != '=') continue;
    ++q;
    while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
    if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return std::nullopt;
    size_t end = tag.find(tag[q], q + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(q + 1, end - q - 1);
  }
  return std::nullopt;
}

}  // namespace

namespace {
// Every texture alive, for the memory probes. Workers make textures too, hence the lock.
struct LiveSet {
  std::mutex lock;
  std::unordered_set<Texture2D*> all;
};
LiveSet& liveSet() {
  static LiveSet* s = new LiveSet;  // never destroyed: textures may outlive static destruction
  return *s;
}
}  // namespace

Texture2D::Texture2D(int w, int h, Color fill)
    : w_(std::max(1, w)), h_(std::max(1, h)), pixels_(static_cast<size_t>(w_) * h_, pack(fill)) {
  opaque_ = fill.a8() == 255;
  opaqueKnown_ = true;
  std::lock_guard<std::mutex> g(liveSet().lock);
  liveSet().all.insert(this);
}

Texture2D::LiveStats Texture2D::liveStats() {
  LiveStats s;
  forEachLive([&](const Texture2D& t) {
    ++s.count;
    const size_t cpu = t.pixels_.capacity() * 4 + (t.surface_ ? static_cast<size_t>(t.surface_->h) * t.surface_->pitch : 0);
    s.cpuBytes += cpu;
    s.sdlBytes += t.memoryBytes() - cpu;
  });
  return s;
}

void Texture2D::forEachLive(const std::function<void(const Texture2D&)>& fn) {
  std::lock_guard<std::mutex> g(liveSet().lock);
  for (const Texture2D* t : liveSet().all) fn(*t);
}

struct Texture2D::Tinted {
  Color asked{};       // the tint of the last request, and how many requests in a row had it
  int steady = 0;
  std::uint64_t askedRevision = 0;
  SDL_Texture* tex = nullptr;
  std::uint64_t generation = 0, revision = 0;
  std::uint32_t baked = 0;  // the tint baked into tex
};

namespace {
std::uint32_t tintKey(Color c) { return Texture2D::pack(c); }
// How many frames running the same tint is asked for before it is baked into a copy.
constexpr int kSteadyAsks = 3;
}  // namespace

Texture2D::~Texture2D() {
  {
    std::lock_guard<std::mutex> g(liveSet().lock);
    liveSet().all.erase(this);
  }
  FrameProbe::Scope probe(FrameProbe::Release, label_);
  releaseSdlCopies();
  // Large pixels are freed over the next frames (a level let go frees dozens of pictures).
  const size_t bytes = pixels_.capacity() * sizeof(std::uint32_t) +
                       (surface_ ? static_cast<size_t>(surface_->pitch) * static_cast<size_t>(surface_->h) : 0);
  if (bytes >= RenderContext::kLaterAtLeast) {
    struct Held {
      std::vector<std::uint32_t> pixels;
      SurfacePtr surface;
    };
    RenderContext::freeLater(std::make_shared<Held>(Held{std::move(pixels_), std::move(surface_)}), bytes);
  }
  std::vector<std::uint32_t>().swap(pixels_);
  surface_.reset();
}

bool Texture2D::svgSize(std::string_view text, float& w, float& h) {
  size_t open = text.find("<svg");
  size_t close = open == std::string_view::npos ? open : text.find('>', open);
  if (close == std::string_view::npos) return false;
  std::string_view tag = text.substr(open, close - open);
  auto width = attribute(tag, "width"), height = attribute(tag, "height");
  if (width || height) return width && height && plainNumber(*width, w) && plainNumber(*height, h);
  auto box = attribute(tag, "viewBox");
  if (!box) return false;
  std::string b(*box);
  for (char& c : b) if (c == ',') c = ' ';
  std::istringstream in(b);
  float x, y;
  if (!(in >> x >> y >> w >> h)) return false;
  std::string rest;
  return !(in >> rest) && w > 0 && h > 0;
}

void Texture2D::scanSurface() {
  std::uint32_t all = 0xffffffffu;
  const auto first = *static_cast<const std::uint32_t*>(surface_->pixels);
  bool same = true;
  for (int y = 0; y < h_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                             static_cast<size_t>(y) * surface_->pitch);
    for (int x = 0; x < w_; ++x) {
      all &= row[x];
      same = same && row[x] == first;
    }
  }
  opaque_ = alphaOf(all) == 255;
  opaqueKnown_ = true;
  uniform_ = same ? std::optional<std::uint32_t>(first) : std::nullopt;
  uniformKnown_ = true;
}

void Texture2D::scanPixels() const {
  if (pixels_.empty()) return;
  if (!opaqueKnown_) {
    std::uint32_t all = 0xffffffffu;
    for (std::uint32_t p : pixels_) all &= p;
    opaque_ = alphaOf(all) == 255;
    opaqueKnown_ = true;
  }
  if (!uniformKnown_) {
    std::uint32_t first = pixels_[0];
    bool same = std::all_of(pixels_.begin(), pixels_.end(), [first](std::uint32_t p) { return p == first; });
    uniform_ = same ? std::optional<std::uint32_t>(first) : std::nullopt;
    uniformKnown_ = true;
  }
}

void Texture2D::afterUpload() {
  if (!releasePixels_ || pixels_.empty()) return;
  scanPixels();
  std::vector<std::uint32_t>().swap(pixels_);
}

void Texture2D::copyFrom(SDL_Surface* surface) const {
  pixels_.assign(static_cast<size_t>(w_) * h_, 0);
  // A surface of another size (it should not happen) gives what overlaps.
  if (surface && !copyFlipped(surface, pixels_.data(), w_, h_))
    log::error("texture {}x{}: cannot convert its pixels: {}", w_, h_, SDL_GetError());
}

void Texture2D::ensurePixels() const {
  if (!pixels_.empty()) return;
  if (!surface_ && pixelsAhead_.valid() && takePixelsAhead() && !pixels_.empty()) return;
  if (surface_) {
    // Still held as drawn (top row first, ARGB): turned round into the CPU copy.
    pixels_.assign(static_cast<size_t>(w_) * h_, 0);
    for (int y = 0; y < h_; ++y)
      std::memcpy(pixels_.data() + static_cast<size_t>(h_ - 1 - y) * w_,
                  static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch,
                  static_cast<size_t>(w_) * 4);
    return;
  }
  FrameProbe::Scope probe(FrameProbe::Svg, label_);
  std::string err;
  SurfacePtr s;
  if (svg_ && svgScale_ <= 0) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg_->data(), static_cast<int>(svg_->size()));
    if (rw) {
      s.reset(IMG_LoadSizedSVG_RW(rw, fullWidth(), 0));
      SDL_RWclose(rw);
    }
    if (!s) err = IMG_GetError();
    if (s && trimmed()) {
      // Drawn whole again, then cut to the part this copy holds.
      SurfacePtr part(SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, s->format->format));
      SDL_Rect from{trimLeft_, trimTop_, w_, h_};
      if (part) SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
      if (part && SDL_BlitSurface(s.get(), &from, part.get(), nullptr) == 0) s = std::move(part);
      else s.reset();
    }
  } else if (svg_) {
    s = rasteriseSvg(svg_->data(), svg_->size(), svgScale_, err);
  } else if (redraw_) {
    s = redraw_();
    if (!s) err = "its drawing gave nothing";
  } else if (!bitmapPath_.empty()) {
    s.reset(IMG_Load(bitmapPath_.c_str()));
    if (!s) err = IMG_GetError();
    if (s && std::fabs(bitmapScale_ - 1.0f) > 1e-4f) {
      SurfacePtr src(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      SurfacePtr dst(SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888));
      if (src && dst && SDL_SoftStretchLinear(src.get(), nullptr, dst.get(), nullptr) == 0) s = std::move(dst);
    }
  }
  if (!s) {
    log::error("texture {}x{}: cannot draw its pixels{}{}; they read as clear", w_, h_, err.empty() ? "" : ": ", err);
    pixels_.assign(static_cast<size_t>(w_) * h_, 0);
    return;
  }
  if (s->w != w_ || s->h != h_) log::debug("texture {}x{}: drawn at {}x{}", w_, h_, s->w, s->h);
  copyFrom(s.get());
}

void Texture2D::readPixels() const {
  ensurePixels();
  releasePixels_ = false;  // read back: they stay from now on
}

size_t Texture2D::memoryBytes() const {
  size_t n = pixels_.capacity() * 4;
  if (surface_) n += static_cast<size_t>(surface_->h) * surface_->pitch;
  if (tex_) n += static_cast<size_t>(w_) * h_ * 4;
  if (tinted_ && tinted_->tex) n += static_cast<size_t>(w_) * h_ * 4;
  return n;
}

std::shared_ptr<Texture2D> Texture2D::drawSvg(std::shared_ptr<const std::string> svg, int w, std::string label) {
  if (!svg || w <= 0) return nullptr;
  FrameProbe::Scope probe(FrameProbe::Svg, label);
  SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
  if (!rw) return nullptr;
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, 0));
  SDL_RWclose(rw);
  if (!s) return nullptr;
  // Only the part that is not clear is kept, when that saves a good share of the memory.
  SDL_Rect keep{0, 0, s->w, s->h};
  if (SDL_Rect seen; visibleBounds(s.get(), seen) && seen.w > 0 &&
                     static_cast<long long>(seen.w) * seen.h * 4 <= static_cast<long long>(s->w) * s->h * 3)
    keep = seen;
  const int fullW = s->w, fullH = s->h;
  // The drawing itself is kept, in the frame's pixel format, until its upload reads it.
  SurfacePtr held = argbPart(std::move(s), keep);
  if (!held) return nullptr;
  auto t = std::make_shared<Texture2D>(1, 1);
  std::vector<std::uint32_t>().swap(t->pixels_);
  t->w_ = keep.w;
  t->h_ = keep.h;
  t->surface_ = std::move(held);
  if (keep.w != fullW || keep.h != fullH) {
    t->trimLeft_ = keep.x;
    t->trimTop_ = keep.y;
    t->fullW_ = fullW;
    t->fullH_ = fullH;
  }
  t->scanSurface();  // here, on the drawing thread, not at upload
  t->svg_ = std::move(svg);
  t->svgScale_ = 0;  // drawn to a width, not a scale
  t->releasePixels_ = true;
  t->label_ = std::move(label);
  return t;
}

std::shared_ptr<Texture2D> Texture2D::rasterAt(int w) const { return drawSvg(svg_, w, label_); }

void Texture2D::offerDrawn(int width, std::shared_future<std::shared_ptr<Texture2D>> drawn,
                           std::shared_ptr<std::atomic<int>> job) {
  offeredWidth_ = width;
  offered_ = std::move(drawn);
  offeredJob_ = std::move(job);
}

bool Texture2D::offeredReady() const {
  return offered_.valid() && offered_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<Texture2D> Texture2D::takeFromWorker(std::shared_future<std::shared_ptr<Texture2D>>& drawn,
                                                     std::shared_ptr<std::atomic<int>>& job) {
  std::shared_ptr<Texture2D> t;
  // Not started yet: the worker may be a long queue away (or waiting for the uploads of this very
  // frame): given up, the caller draws it now and the worker skips it. Begun: waited for.
  int queued = kQueued;
  const bool givenUp = job && drawn.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
                       job->compare_exchange_strong(queued, kGivenUp);
  if (!givenUp) {
    try {
      t = drawn.get();
    } catch (const std::future_error&) {
      // The worker was stopped before it got to this one.
    }
  }
  drawn = {};
  job.reset();
  return t;
}

std::shared_ptr<Texture2D> Texture2D::takeDrawn(int width, int slack) {
  if (!offered_.valid() || std::abs(width - offeredWidth_) > slack) return nullptr;
  return takeFromWorker(offered_, offeredJob_);
}

void Texture2D::offerPixels(std::shared_future<std::shared_ptr<Texture2D>> drawn, std::shared_ptr<std::atomic<int>> job) {
  pixelsAhead_ = std::move(drawn);
  pixelsAheadJob_ = std::move(job);
}

bool Texture2D::offeredPixelsReady() const {
  return pixelsAhead_.valid() && pixelsAhead_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool Texture2D::pixelsDrawableAhead() const { return svg_ && svgScale_ > 0 && pixels_.empty() && !surface_; }

std::function<std::shared_ptr<Texture2D>()> Texture2D::drawPixelsOf(const Texture2D& of) {
  if (!of.pixelsDrawableAhead()) return nullptr;
  // The same steps as ensurePixels takes for such a picture, so the pixels are the same.
  return [svg = of.svg_, scale = of.svgScale_, w = of.w_, h = of.h_]() -> std::shared_ptr<Texture2D> {
    std::string err;
    SurfacePtr s = rasteriseSvg(svg->data(), svg->size(), scale, err);
    if (!s) return nullptr;
    auto t = std::make_shared<Texture2D>(1, 1);
    t->w_ = w;
    t->h_ = h;
    t->copyFrom(s.get());
    return t;
  };
}

std::function<std::shared_ptr<Texture2D>()> Texture2D::drawOwnOf(const Texture2D& of) {
  if (!of.pixelsDrawableAhead()) return nullptr;
  // The same drawing as ensurePixels makes, held as drawn (top row first) for its upload.
  return [svg = of.svg_, scale = of.svgScale_, w = of.w_, h = of.h_]() -> std::shared_ptr<Texture2D> {
    std::string err;
    SurfacePtr s = rasteriseSvg(svg->data(), svg->size(), scale, err);
    if (!s || s->w != w || s->h != h) return nullptr;  // drawn off its size: it draws itself, and says so
    SurfacePtr held = argbPart(std::move(s), SDL_Rect{0, 0, w, h});
    if (!held) return nullptr;
    auto t = std::make_shared<Texture2D>(1, 1);
    std::vector<std::uint32_t>().swap(t->pixels_);
    t->w_ = w;
    t->h_ = h;
    t->surface_ = std::move(held);
    t->scanSurface();
    return t;
  };
}

bool Texture2D::takePixelsAhead() const {
  if (!pixelsAhead_.valid()) return false;
  std::shared_ptr<Texture2D> t = takeFromWorker(pixelsAhead_, pixelsAheadJob_);
  if (!t || t->w_ != w_ || t->h_ != h_) return false;
  if (t->surface_ && pixels_.empty() && !surface_) {
    // Its own drawing, to send as it is (and turn round only if its pixels are read).
    surface_ = std::move(t->surface_);
    opaque_ = t->opaque_;
    opaqueKnown_ = t->opaqueKnown_;
    uniform_ = t->uniform_;
    uniformKnown_ = t->uniformKnown_;
    return true;
  }
  if (t->pixels_.size() != static_cast<size_t>(w_) * h_) return false;
  pixels_.swap(t->pixels_);
  return true;
}

bool Texture2D::takeOwnDrawing() {
  if (!offeredPixelsReady() || !pixels_.empty() || surface_) return false;
  return takePixelsAhead() && surface_ != nullptr;
}

std::optional<std::uint32_t> Texture2D::uniformColor() const {
  if (!uniformKnown_) {
    ensurePixels();
    scanPixels();
  }
  return uniform_;
}

bool Texture2D::bakeTintNow(Color tint) {
  bool work = false;
  for (int i = 0; i < kSteadyAsks; ++i) {
    if (tintedTexture(tint)) return work;
    work = true;
  }
  return work;
}

SDL_Texture* Texture2D::tintedTexture(Color tint) {
  lastShown_ = showing();
  std::uint32_t key = tintKey(tint);
  if (key == 0xffffffffu || target_) return nullptr;
  if (!tinted_) tinted_ = std::make_unique<Tinted>();
  Tinted& t = *tinted_;
  std::uint64_t gen = RenderContext::generation();
  if (t.tex && t.generation != gen) t.tex = nullptr;  // died with its renderer
  if (t.tex && t.baked == key && t.revision == revision_) return t.tex;
  // Only a tint asked for again and again, of pixels that stay the same, is worth a copy.
  t.steady = tintKey(t.asked) == key && t.askedRevision == revision_ ? t.steady + 1 : 1;
  t.asked = tint;
  t.askedRevision = revision_;
  if (t.steady < kSteadyAsks) return nullptr;
  SDL_Renderer* r = RenderContext::renderer();
  SDL_Texture* base = sdlTexture();
  if (!r || !base) return nullptr;
  if (!t.tex) {
    t.tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w_, h_);
    if (!t.tex) return nullptr;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    t.generation = gen;
  }
  // Copy the picture over with the tint and no blending: colour and alpha come out multiplied.
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  Uint8 dr, dg, db, da;
  SDL_GetRenderDrawColor(r, &dr, &dg, &db, &da);
  SDL_Rect viewport;
  SDL_RenderGetViewport(r, &viewport);
  bool ok = SDL_SetRenderTarget(r, t.tex) == 0;
  if (ok) {
    SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(base, tint.r8(), tint.g8(), tint.b8());
    SDL_SetTextureAlphaMod(base, tint.a8());
    ok = SDL_RenderCopy(r, base, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(base, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(base, 255, 255, 255);
    SDL_SetTextureAlphaMod(base, 255);
  }
  RenderContext::touchTexture(t.tex);
  SDL_SetRenderTarget(r, previous);
  SDL_RenderSetViewport(r, &viewport);
  SDL_SetRenderDrawColor(r, dr, dg, db, da);
  if (!ok) {
    RenderContext::destroyTexture(t.tex);
    t.tex = nullptr;
    return nullptr;
  }
  t.baked = key;
  t.revision = revision_;
  if (redraw_ && !holdsPixels()) {
    // A picture that can be made again keeps only the tinted copy it is drawn with; another tint
    // makes the untinted texture again from its drawing.
    RenderContext::destroyTexture(tex_);
    tex_ = nullptr;
  }
  return t.tex;
}

bool Texture2D::sizeAllowed(double w, double h, std::string& err) {
  if (w <= kMaxSide && h <= kMaxSide) return true;
  err = "a texture of " + std::to_string(static_cast<long long>(std::min(w, 1e15))) + " x " +
        std::to_string(static_cast<long long>(std::min(h, 1e15))) + " pixels is refused (at most " +
        std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) + ")";
  return false;
}

std::shared_ptr<Texture2D> Texture2D::load(const std::string& path, std::string& err, float scale) {
  if (endsWithSvg(path)) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      err = "cannot read " + path;
      return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string why;
    auto t = fromSvgBytes(std::make_shared<const std::string>(ss.str()), scale, why);
    if (!t) err = path + ": cannot rasterise SVG: " + why;
    else t->label_ = path;
    return t;
  }
  SurfacePtr s(IMG_Load(path.c_str()));
  if (!s) {
    err = path + ": cannot load image: " + IMG_GetError();
    return nullptr;
  }
  if (!sizeAllowed(s->w, s->h, err)) {
    err = path + ": " + err;
    return nullptr;
  }
  if (std::fabs(scale - 1.0f) > 1e-4f && scale > 0) {
    // Bitmaps are resampled to honour the scale, so a sprite's size in world units does not depend on it.
    const double sw = std::max(1.0, std::round(s->w * static_cast<double>(scale)));
    const double sh = std::max(1.0, std::round(s->h * static_cast<double>(scale)));
    if (!sizeAllowed(sw, sh, err)) {
      err = path + ": " + err + " at scale " + std::to_string(scale);
      return nullptr;
    }
    int w = static_cast<int>(sw);
    int h = static_cast<int>(sh);
    SurfacePtr src(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    SurfacePtr dst(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (src && dst && SDL_SoftStretchLinear(src.get(), nullptr, dst.get(), nullptr) == 0) s = std::move(dst);
  }
  auto t = fromSurface(s.get());
  if (!t) {
    err = path + ": cannot convert image: " + SDL_GetError();
    return nullptr;
  }
  t->bitmapPath_ = path;
  t->label_ = path;
  t->bitmapScale_ = scale;
  t->releasePixels_ = true;
  return t;
}

std::shared_ptr<Texture2D> Texture2D::fromSvg(const std::string& svgText, std::string& err, float scale) {
  std::string why;
  auto t = fromSvgBytes(std::make_shared<const std::string>(svgText), scale, why);
  if (!t) err = "cannot rasterise SVG: " + why;
  return t;
}

std::shared_ptr<Texture2D> Texture2D::fromSvgBytes(std::shared_ptr<const std::string> svg, float scale, std::string& why) {
  if (!svgHasSize(svg->data(), svg->size(), why)) return nullptr;
  // SDL_image would draw the last dash of a dashed outline as a stray polygon: the dashes are cut
  // here, once, before any drawing of the picture.
  if (svg->find("stroke-dasharray") != std::string::npos) svg = std::make_shared<const std::string>(svg::expandDashedStrokes(*svg));
  if (!(scale > 0)) scale = 1;
  float natW = 0, natH = 0;
  if (svgSize(*svg, natW, natH)) {
    // The size is known from the root tag: the pixels are drawn when first needed, so a picture
    // only ever shown at screen size is never drawn at its art size.
    double dw = std::ceil(natW), dh = std::ceil(natH);
    if (std::fabs(scale - 1.0f) > 1e-4f) {
      dw = std::max(1.0, static_cast<double>(std::lround(std::ceil(natW) * scale)));
      dh = std::max(1.0, static_cast<double>(std::ceil(natH * static_cast<float>(dw) / natW)));
    }
    if (!sizeAllowed(dw, dh, why)) return nullptr;
    int w = static_cast<int>(dw), h = static_cast<int>(dh);
    auto t = std::make_shared<Texture2D>(1, 1);
    t->w_ = std::max(1, w);
    t->h_ = std::max(1, h);
    std::vector<std::uint32_t>().swap(t->pixels_);
    t->opaqueKnown_ = false;
    t->svg_ = std::move(svg);
    t->svgScale_ = scale;
    t->releasePixels_ = true;
    return t;
  }
  SurfacePtr s = rasteriseSvg(svg->data(), svg->size(), scale, why);
  if (!s) return nullptr;
  auto t = fromSurface(s.get());
  if (t) {
    t->svg_ = std::move(svg);
    t->svgScale_ = scale;
    t->releasePixels_ = true;
  }
  return t;
}

std::shared_ptr<Texture2D> Texture2D::fromDrawing(std::function<SurfacePtr()> draw) {
  if (!draw) return nullptr;
  SurfacePtr s = draw();
  auto t = fromSurface(s.get());
  if (!t) return nullptr;
  t->redraw_ = std::move(draw);
  t->releasePixels_ = true;
  return t;
}

std::shared_ptr<Texture2D> Texture2D::fromSurface(SDL_Surface* s) {
  if (!s || s->w <= 0 || s->h <= 0) return nullptr;
  auto t = std::make_shared<Texture2D>(s->w, s->h);
  if (!copyFlipped(s, t->pixels_.data(), t->w_, t->h_)) return nullptr;
  t->opaqueKnown_ = false;
  return t;
}

Color Texture2D::unpack(std::uint32_t p) {
  return {((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f, (p >> 24) / 255.0f};
}

Color Texture2D::getPixel(int x, int y) const {
  readPixels();
  x = std::clamp(x, 0, w_ - 1);
  y = std::clamp(y, 0, h_ - 1);
  return unpack(pixels_[static_cast<size_t>(y) * w_ + x]);
}

void Texture2D::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  readPixels();
  pixels_[static_cast<size_t>(y) * w_ + x] = pack(c);
}

void Texture2D::fill(Color c) {
  readPixels();
  std::fill(pixels_.begin(), pixels_.end(), pack(c));
}

std::uint32_t* Texture2D::pixels() {
  readPixels();
  return pixels_.data();
}

const std::uint32_t* Texture2D::pixels() const {
  readPixels();
  return pixels_.data();
}

bool Texture2D::opaque() const {
  if (target_) return false;
  if (!opaqueKnown_) {
    ensurePixels();
    scanPixels();
  }
  return opaque_;
}

void Texture2D::noteChange(const IntRect& r, bool whole) {
  ++revision_;
  history_[revision_ % kHistory] = r;
  historyWhole_[revision_ % kHistory] = whole;
}

bool Texture2D::changedSince(std::uint64_t since, IntRect& out, bool* whole) const {
  out = {};
  if (whole) *whole = false;
  if (since >= revision_) return true;
  if (revision_ - since > static_cast<std::uint64_t>(kHistory)) return false;
  for (std::uint64_t r = since + 1; r <= revision_; ++r) {
    out = IntRect::unite(out, history_[r % kHistory]);
    if (whole && historyWhole_[r % kHistory]) *whole = true;
  }
  return true;
}

void Texture2D::apply() {
  IntRect all{0, 0, w_, h_};
  readPixels();
  noteChange(all, true);
  opaqueKnown_ = false;
  uniformKnown_ = false;
  if (tex_ && texGeneration_ == RenderContext::generation()) upload(all);
}

void Texture2D::applyRect(IntRect r) {
  r = clampRect(r, w_, h_);
  if (r.empty()) return;
  readPixels();
  noteChange(r);
  uniformKnown_ = false;
  if (opaqueKnown_) {
    // AND of the rect's pixels, row by row: its alpha byte stays 255 only if every alpha is 255
    // (vectorises). The first row with a see-through pixel settles it, so an erased rect is
    // looked at only up to its first erased row, not read whole once more before the upload.
    std::uint32_t all = 0xffffffffu;
    for (int y = r.y; y < r.y + r.h && alphaOf(all) == 255; ++y) {
      const std::uint32_t* row = pixels_.data() + static_cast<size_t>(y) * w_ + r.x;
      for (int x = 0; x < r.w; ++x) all &= row[x];
    }
    if (alphaOf(all) != 255) {
      opaque_ = false;  // a see-through pixel in the rect: not opaque, whatever the rest is
    } else if (!opaque_) {
      opaqueKnown_ = false;  // this rect may have made it opaque again; look when asked
    }
  }
  if (tex_ && texGeneration_ == RenderContext::generation()) upload(r);
}

void Texture2D::upload(const IntRect& r) {
  // CPU rows run bottom-up and SDL rows top-down: start at the rect's top row and step backwards.
  FrameProbe::Scope probe(FrameProbe::Upload, label_);
  SDL_Rect dst{r.x, h_ - r.y - r.h, r.w, r.h};
  const std::uint32_t* top = pixels_.data() + static_cast<size_t>(r.y + r.h - 1) * w_ + r.x;
  RenderContext::touchTexture(tex_, dst);
  if (SDL_UpdateTexture(tex_, &dst, top, -w_ * 4) != 0 && !reportedFailure_) {
    reportedFailure_ = true;
    log::error("texture {}x{}: upload failed: {}", w_, h_, SDL_GetError());
  }
}

SDL_Texture* Texture2D::makeTexture() {
  if (!createTexture()) return nullptr;
  // A drawing of its own from the worker is sent straight from the drawing.
  if (!surface_ && pixels_.empty() && pixelsAhead_.valid()) takePixelsAhead();
  if (surface_) {
    uploadedRows_ = 0;
    uploadSurfaceRows(h_);
    return tex_;
  }
  FrameProbe::Scope probe(FrameProbe::Upload, label_);
  ensurePixels();
  upload({0, 0, w_, h_});
  afterUpload();
  return tex_;
}

bool Texture2D::createTexture(bool* reused) {
  SDL_Renderer* r = RenderContext::renderer();
  if (!r) return false;
  FrameProbe::Scope probe(FrameProbe::Upload, label_);
  int access = target_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING;
  // One a picture of this size let go (its old pixels are all overwritten before it is drawn:
  // every caller fills the whole of it first), else a new one.
  tex_ = target_ ? nullptr : RenderContext::takeRetired(w_, h_);
  if (reused) *reused = tex_ != nullptr;
  if (tex_) {
    SDL_SetTextureColorMod(tex_, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex_, 255);
  } else {
    tex_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, access, w_, h_);
  }
  if (!tex_) {
    if (!reportedFailure_) {
      reportedFailure_ = true;
      log::error("texture {}x{}: cannot create: {}", w_, h_, SDL_GetError());
    }
    return false;
  }
  texGeneration_ = RenderContext::generation();
  SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex_, SDL_ScaleModeLinear);
  return true;
}

void Texture2D::uploadSurfaceRows(int rows) {
  FrameProbe::Scope probe(FrameProbe::Upload, label_);
  if (!pixels_.empty()) {
    // Its pixels were read (and may have been changed) meanwhile: they are the picture now.
    surface_.reset();
    uploadedRows_ = 0;
    upload({0, 0, w_, h_});
    return;
  }
  const int n = std::min(rows, h_ - uploadedRows_);
  if (n > 0) {
    SDL_Rect dst{0, uploadedRows_, w_, n};
    const auto* src = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<size_t>(uploadedRows_) * surface_->pitch;
    RenderContext::touchTexture(tex_);
    if (SDL_UpdateTexture(tex_, &dst, src, surface_->pitch) != 0 && !reportedFailure_) {
      reportedFailure_ = true;
      log::error("texture {}x{}: upload failed: {}", w_, h_, SDL_GetError());
    }
    uploadedRows_ += n;
  }
  if (uploadedRows_ >= h_) {
    // All in: the drawing goes (its pixels can be drawn again from the SVG if ever read).
    surface_.reset();
    uploadedRows_ = 0;
  }
}

bool Texture2D::uploadPart(size_t budgetBytes) {
  if (tex_ && texGeneration_ != RenderContext::generation()) tex_ = nullptr;  // died with its renderer
  if (!surface_) {
    sdlTexture();
    return true;
  }
  const size_t whole = static_cast<size_t>(w_) * h_ * 4;
  if (!tex_) {
    bool reused = false;
    if (!createTexture(&reused)) return true;  // logged; nothing more to send
    uploadedRows_ = 0;
    // Making one was this call's share; one a picture let go costs nothing to take.
    if (!reused) {
      if (budgetBytes <= whole) return false;
      budgetBytes -= whole;
    }
  }
  const size_t rowBytes = static_cast<size_t>(w_) * 4;
  uploadSurfaceRows(static_cast<int>(std::clamp<size_t>(budgetBytes / rowBytes, 1, static_cast<size_t>(h_))));
  return surface_ == nullptr;
}

size_t Texture2D::unsentBytes() const {
  if (!surface_) return 0;
  const size_t rowBytes = static_cast<size_t>(w_) * 4;
  const bool made = tex_ && texGeneration_ == RenderContext::generation();
  return (made ? 0 : rowBytes * static_cast<size_t>(h_)) + rowBytes * static_cast<size_t>(std::max(0, h_ - uploadedRows_));
}

bool Texture2D::sdlReady() const { return tex_ && texGeneration_ == RenderContext::generation() && !surface_; }

SDL_Texture* Texture2D::sdlTexture() {
  lastShown_ = showing();
  if (tex_ && texGeneration_ != RenderContext::generation()) tex_ = nullptr;  // died with its renderer
  if (!tex_) makeTexture();
  else if (surface_) uploadSurfaceRows(h_);  // never drawn half sent
  return tex_;
}

void Texture2D::releaseSdlCopies() {
  const std::uint64_t gen = RenderContext::generation();
  // A plain picture's texture may serve the next picture of its size (a render target's may not).
  if (tex_ && texGeneration_ == gen) {
    if (target_) RenderContext::destroyTexture(tex_);
    else RenderContext::retireTexture(tex_, w_, h_);
  }
  tex_ = nullptr;
  if (tinted_) {
    if (tinted_->tex && tinted_->generation == gen) RenderContext::destroyLater(tinted_->tex, static_cast<size_t>(w_) * h_ * 4);
    tinted_->tex = nullptr;
  }
}

size_t Texture2D::releaseUnshown(int showings, size_t minBytes) {
  const std::uint64_t now = showing_.fetch_add(1, std::memory_order_relaxed) + 1;
  const std::uint64_t gen = RenderContext::generation();
  size_t released = 0;
  std::lock_guard<std::mutex> g(liveSet().lock);
  for (Texture2D* t : liveSet().all) {
    if (t->target_ || t->lastShown_ + static_cast<std::uint64_t>(std::max(0, showings)) >= now) continue;
    const bool base = t->tex_ && t->texGeneration_ == gen;
    const bool baked = t->tinted_ && t->tinted_->tex && t->tinted_->generation == gen;
    if ((!base && !baked) || static_cast<size_t>(t->w_) * t->h_ * 4 < minBytes) continue;
    // Made again from its pixels, or drawn again from where they came from.
    if (t->pixels_.empty() && !t->svg_ && t->bitmapPath_.empty() && !t->redraw_) continue;
    released += static_cast<size_t>(base + baked) * t->w_ * t->h_ * 4;
    t->releaseSdlCopies();
  }
  return released;
}

bool Texture2D::savePng(const std::string& path) const {
  readPixels();
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) {
    log::error("cannot save {}: {}", path, SDL_GetError());
    return false;
  }
  auto* dst = static_cast<std::uint8_t*>(s->pixels);
  for (int y = 0; y < h_; ++y)
    std::memcpy(dst + static_cast<size_t>(h_ - 1 - y) * s->pitch, pixels_.data() + static_cast<size_t>(y) * w_,
                static_cast<size_t>(w_) * 4);
  if (IMG_SavePNG(s.get(), path.c_str()) != 0) {
    log::error("cannot save {}: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

std::shared_ptr<Texture2D> AssetLoader<Texture2D>::load(const std::string& fullPath, const nlohmann::json& spec,
                                                        std::string& err) {
  float scale = 1;
  if (spec.is_object() && spec.contains("scale")) {
    if (!spec["scale"].is_number() || spec["scale"].get<float>() <= 0) {
      err = fullPath + ": \"scale\" must be a positive number";
      return nullptr;
    }
    scale = spec["scale"].get<float>();
  }
  return Texture2D::load(fullPath, err, scale);
}

}  // namespace engine
