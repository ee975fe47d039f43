#include "engine/render/texture2d.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/render_context.h"
#include "engine/render/sdl_handles.h"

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

// Rasterises SVG bytes at their own size × scale.
SurfacePtr rasteriseSvg(const void* data, size_t size, float scale, std::string& err) {
  if (!svgHasSize(static_cast<const char*>(data), size, err)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) {
    err = SDL_GetError();
    return nullptr;
  }
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, 0, 0));
  if (s && !Texture2D::sizeAllowed(s->w, s->h, err)) {
    SDL_RWclose(rw);
    return nullptr;
  }
  if (s && std::fabs(scale - 1.0f) > 1e-4f && scale > 0) {
    const double w = std::max(1.0, std::round(s->w * static_cast<double>(scale)));
    const double h = std::max(1.0, std::round(s->h * static_cast<double>(scale)));
    if (!Texture2D::sizeAllowed(w, h, err)) {
      err += " at scale " + std::to_string(scale);
      SDL_RWclose(rw);
      return nullptr;
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    s.reset(IMG_LoadSizedSVG_RW(rw, static_cast<int>(w), 0));
  }
  if (!s && err.empty()) err = IMG_GetError();
  SDL_RWclose(rw);
  return s;
}

}  // namespace

Texture2D::Texture2D(int w, int h, Color fill)
    : w_(std::max(1, w)), h_(std::max(1, h)), pixels_(static_cast<size_t>(w_) * h_, pack(fill)) {
  opaque_ = fill.a8() == 255;
  opaqueKnown_ = true;
}

Texture2D::~Texture2D() {
  if (tex_ && texGeneration_ == RenderContext::generation()) SDL_DestroyTexture(tex_);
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
    std::string text = ss.str();
    std::string why;
    SurfacePtr s = rasteriseSvg(text.data(), text.size(), scale, why);
    if (!s) {
      err = path + ": cannot rasterise SVG: " + why;
      return nullptr;
    }
    return fromSurface(s.get());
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
  if (!t) err = path + ": cannot convert image: " + SDL_GetError();
  return t;
}

std::shared_ptr<Texture2D> Texture2D::fromSvg(const std::string& svgText, std::string& err, float scale) {
  std::string why;
  SurfacePtr s = rasteriseSvg(svgText.data(), svgText.size(), scale, why);
  if (!s) {
    err = "cannot rasterise SVG: " + why;
    return nullptr;
  }
  return fromSurface(s.get());
}

std::shared_ptr<Texture2D> Texture2D::fromSurface(SDL_Surface* s) {
  if (!s) return nullptr;
  SurfacePtr conv(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!conv) return nullptr;
  auto t = std::make_shared<Texture2D>(conv->w, conv->h);
  if (SDL_MUSTLOCK(conv.get())) SDL_LockSurface(conv.get());
  const auto* src = static_cast<const std::uint8_t*>(conv->pixels);
  for (int y = 0; y < t->h_; ++y) {
    const void* row = src + static_cast<size_t>(t->h_ - 1 - y) * conv->pitch;
    std::memcpy(t->pixels_.data() + static_cast<size_t>(y) * t->w_, row, static_cast<size_t>(t->w_) * 4);
  }
  if (SDL_MUSTLOCK(conv.get())) SDL_UnlockSurface(conv.get());
  t->opaqueKnown_ = false;
  return t;
}

Color Texture2D::unpack(std::uint32_t p) {
  return {((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f, (p >> 24) / 255.0f};
}

Color Texture2D::getPixel(int x, int y) const {
  x = std::clamp(x, 0, w_ - 1);
  y = std::clamp(y, 0, h_ - 1);
  return unpack(pixels_[static_cast<size_t>(y) * w_ + x]);
}

void Texture2D::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  pixels_[static_cast<size_t>(y) * w_ + x] = pack(c);
}

void Texture2D::fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), pack(c)); }

bool Texture2D::opaque() const {
  if (target_) return false;
  if (!opaqueKnown_) {
    std::uint32_t all = 0xffffffffu;
    for (std::uint32_t p : pixels_) all &= p;
    opaque_ = alphaOf(all) == 255;
    opaqueKnown_ = true;
  }
  return opaque_;
}

void Texture2D::noteChange(const IntRect& r) {
  ++revision_;
  history_[revision_ % kHistory] = r;
}

bool Texture2D::changedSince(std::uint64_t since, IntRect& out) const {
  out = {};
  if (since >= revision_) return true;
  if (revision_ - since > static_cast<std::uint64_t>(kHistory)) return false;
  for (std::uint64_t r = since + 1; r <= revision_; ++r) out = IntRect::unite(out, history_[r % kHistory]);
  return true;
}

void Texture2D::apply() {
  IntRect all{0, 0, w_, h_};
  noteChange(all);
  opaqueKnown_ = false;
  if (tex_ && texGeneration_ == RenderContext::generation()) upload(all);
}

void Texture2D::applyRect(IntRect r) {
  r = clampRect(r, w_, h_);
  if (r.empty()) return;
  noteChange(r);
  if (opaqueKnown_ && opaque_) {
    // AND of the rect's pixels: its alpha byte stays 255 only if every alpha is 255 (vectorises).
    std::uint32_t all = 0xffffffffu;
    for (int y = r.y; y < r.y + r.h; ++y) {
      const std::uint32_t* row = pixels_.data() + static_cast<size_t>(y) * w_ + r.x;
      for (int x = 0; x < r.w; ++x) all &= row[x];
    }
    opaque_ = alphaOf(all) == 255;
  } else if (opaqueKnown_) {
    opaqueKnown_ = false;  // this rect may have made it opaque again; look when asked
  }
  if (tex_ && texGeneration_ == RenderContext::generation()) upload(r);
}

void Texture2D::upload(const IntRect& r) {
  // CPU rows run bottom-up and SDL rows top-down: start at the rect's top row and step backwards.
  SDL_Rect dst{r.x, h_ - r.y - r.h, r.w, r.h};
  const std::uint32_t* top = pixels_.data() + static_cast<size_t>(r.y + r.h - 1) * w_ + r.x;
  if (SDL_UpdateTexture(tex_, &dst, top, -w_ * 4) != 0 && !reportedFailure_) {
    reportedFailure_ = true;
    log::error("texture {}x{}: upload failed: {}", w_, h_, SDL_GetError());
  }
}

SDL_Texture* Texture2D::makeTexture() {
  SDL_Renderer* r = RenderContext::renderer();
  if (!r) return nullptr;
  int access = target_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING;
  tex_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, access, w_, h_);
  if (!tex_) {
    if (!reportedFailure_) {
      reportedFailure_ = true;
      log::error("texture {}x{}: cannot create: {}", w_, h_, SDL_GetError());
    }
    return nullptr;
  }
  texGeneration_ = RenderContext::generation();
  SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex_, SDL_ScaleModeLinear);
  upload({0, 0, w_, h_});
  return tex_;
}

SDL_Texture* Texture2D::sdlTexture() {
  if (tex_ && texGeneration_ != RenderContext::generation()) tex_ = nullptr;  // died with its renderer
  if (!tex_) makeTexture();
  return tex_;
}

bool Texture2D::savePng(const std::string& path) const {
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
