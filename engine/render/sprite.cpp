#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/art_prefetch.h"
#include "engine/render/render_context.h"
#include "engine/render/resample.h"
#include "engine/time/time.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, IntRect rect, Vec2 pivot, float ppu) {
  if (!texture) {
    log::error("Sprite::create: no texture");
    return nullptr;
  }
  int w = texture->width(), h = texture->height();
  if (rect.empty()) {
    rect = {0, 0, w, h};
  } else {
    int x0 = std::clamp(rect.x, 0, w - 1), y0 = std::clamp(rect.y, 0, h - 1);
    int x1 = std::clamp(rect.x + rect.w, x0 + 1, w), y1 = std::clamp(rect.y + rect.h, y0 + 1, h);
    rect = {x0, y0, x1 - x0, y1 - y0};
  }
  if (!(ppu > 0)) {
    log::error("Sprite::create: pixelsPerUnit {} is not positive; using 100", ppu);
    ppu = 100;
  }
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, ppu);
}

Rect Sprite::localBounds() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void Sprite::uvCorners(Vec2 uv[4]) const {
  float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  float u0 = rect_.x / tw, u1 = (rect_.x + rect_.w) / tw;
  float vTop = 1.0f - (rect_.y + rect_.h) / th, vBottom = 1.0f - rect_.y / th;
  uv[0] = {u0, vTop};
  uv[1] = {u1, vTop};
  uv[2] = {u1, vBottom};
  uv[3] = {u0, vBottom};
}

Texture2D* Sprite::resampled(int w, int h, bool ownSizeDrawing) const {
  // Vector art that nobody has painted on is drawn again at the size asked, whole, at any size;
  // other pictures are resampled from their pixels, up to twice the size. A render target's CPU
  // pixels may be stale.
  bool vector = texture_->hasVectorSource() && texture_->revision() == 0 && rect_.x == 0 && rect_.y == 0 &&
                rect_.w == texture_->width() && rect_.h == texture_->height();
  if (ownSizeDrawing && vector && w == rect_.w && h == rect_.h && !texture_->isRenderTarget()) return drawnAtOwnSize();
  if (texture_->isRenderTarget() || w <= 0 || h <= 0 || (w == rect_.w && h == rect_.h) ||
      static_cast<long long>(w) * h > 4096LL * 4096 || (!vector && (w > 2 * rect_.w || h > 2 * rect_.h)))
    return nullptr;
  std::uint64_t rev = texture_->revision();
  // A vector copy may come out a pixel off the size asked (it keeps the aspect, and a prefetched
  // one was drawn for where the sprite was expected).
  int slack = vector ? 1 : 0;
  auto fits = [&](const Texture2D& t) {
    return std::abs(t.fullWidth() - w) <= slack && std::abs(t.fullHeight() - h) <= slack;
  };
  if (resampled_ && fits(*resampled_) && resampledRevision_ == rev) return resampled_.get();
  // A drawing keeps the art's own aspect, so one made for this very size may come out a few rows
  // off it (a tall picture whose width was rounded): it is still the one for this size.
  if (resampled_ && vector && !resampledFromPixels_ && madeW_ == w && madeH_ == h && resampledRevision_ == rev)
    return resampled_.get();
  // A picture painted a little at a time (an erasable one) keeps its shown copy up to date by
  // resampling only the pixels that depend on what was painted, however much of it that is (a
  // restore after a long stroke); a picture sent whole (apply) waits for a steady picture, as any
  // other change does.
  IntRect changed;
  bool sentWhole = false;
  if (!vector && resampledFromPixels_ && resampled_ && resampled_->width() == w && resampled_->height() == h &&
      texture_->changedSince(resampledRevision_, changed, &sentWhole)) {
    IntRect region = resampledRegion(rect_, w, h, changed);
    if (!sentWhole) {
      if (!region.empty()) {
        resampleArea(*texture_, rect_, *resampled_, region);
        resampled_->applyRect(region);
      }
      resampledRevision_ = rev;
      return resampled_.get();
    }
  }
  // The first copy is made at once; a rebuild only for a request seen twice in a row, and not
  // more than every few frames.
  bool steady = !resampled_ || (askedW_ == w && askedH_ == h && askedRevision_ == rev);
  askedW_ = w;
  askedH_ = h;
  askedRevision_ = rev;
  std::int64_t frame = Time::frameCount();
  if (!steady || frame - resampledFrame_ < 10) return nullptr;
  if (vector) {
    // Under a cover, a picture that can stand in for itself at no cost (its SDL copy is there) has
    // the worker draw it at this size, and the worker is never waited for: a figure whose size
    // moves (one that breathes) would otherwise be drawn here.
    const bool covered = RenderContext::covered() && ArtPrefetch::get().enabled() && texture_->sdlReady();
    if (covered && texture_->hasOfferedPicture() && !texture_->offeredReady()) return nullptr;
    std::shared_ptr<Texture2D> drawn = texture_->takeDrawn(w, slack);  // drawn ahead by the prefetch
    // One drawn at this very width is what drawing it here would give, whatever its height.
    if (drawn && !fits(*drawn) && drawn->fullWidth() != w) drawn.reset();
    if (!drawn && covered) {
      ArtPrefetch::get().drawAhead(*texture_, w);
      return nullptr;
    }
    if (!drawn) drawn = texture_->rasterAt(w);
    if (!drawn) return nullptr;
    resampled_ = std::move(drawn);
    resampledFromPixels_ = false;
    madeW_ = w;
    madeH_ = h;
  } else {
    if (!resampled_ || resampled_->width() != w || resampled_->height() != h)
      resampled_ = std::make_shared<Texture2D>(w, h);
    resampleArea(*texture_, rect_, *resampled_);
    resampled_->apply();
    resampledFromPixels_ = true;
  }
  resampledRevision_ = rev;
  resampledFrame_ = frame;
  return resampled_.get();
}

Texture2D* Sprite::drawnAtOwnSize() const {
  // At its own size a picture is shown from itself, unless a worker drew it for that (then that
  // drawing is shown, and the picture itself is never drawn on the main thread).
  const int w = rect_.w, h = rect_.h;
  const std::uint64_t rev = texture_->revision();
  if (resampled_ && !resampledFromPixels_ && resampled_->fullWidth() == w && resampled_->fullHeight() == h &&
      resampledRevision_ == rev)
    return resampled_.get();
  if (!texture_->hasOfferedPicture() || texture_->offeredWidth() != w) return nullptr;
  std::shared_ptr<Texture2D> drawn = texture_->takeDrawn(w, 0);
  if (!drawn || drawn->fullWidth() != w || drawn->fullHeight() != h) return nullptr;  // given up, or off by a pixel
  resampled_ = std::move(drawn);
  resampledFromPixels_ = false;
  resampledRevision_ = rev;
  resampledFrame_ = Time::frameCount();
  return resampled_.get();
}

std::shared_ptr<Sprite> AssetLoader<Sprite>::load(const std::string& fullPath, const nlohmann::json& spec,
                                                  std::string& err) {
  Vec2 pivot{0.5f, 0.5f};
  float scale = 1, ppu = 100;
  IntRect rect{};
  nlohmann::json texSpec = spec;
  if (spec.is_object()) {
    auto number = [&](const char* key, float& out) {
      if (!spec.contains(key)) return true;
      if (!spec[key].is_number() || !(spec[key].get<float>() > 0)) {
        err = fullPath + ": \"" + key + "\" must be a positive number";
        return false;
      }
      out = spec[key].get<float>();
      return true;
    };
    if (!number("scale", scale) || !number("pixelsPerUnit", ppu)) return nullptr;
    if (spec.contains("pivot")) {
      const auto& p = spec["pivot"];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        err = fullPath + ": \"pivot\" must be [x, y]";
        return nullptr;
      }
      pivot = {p[0].get<float>(), p[1].get<float>()};
    }
    if (spec.contains("rect")) {
      const auto& r = spec["rect"];
      if (!r.is_array() || r.size() != 4 || !std::all_of(r.begin(), r.end(), [](auto& v) { return v.is_number(); })) {
        err = fullPath + ": \"rect\" must be [x, y, w, h]";
        return nullptr;
      }
      rect = {static_cast<int>(std::lround(r[0].get<float>() * scale)), static_cast<int>(std::lround(r[1].get<float>() * scale)),
              static_cast<int>(std::lround(r[2].get<float>() * scale)), static_cast<int>(std::lround(r[3].get<float>() * scale))};
    }
    // Sprites of one file at one scale share one texture, whatever their pivot or rect.
    std::string path = spec.value("path", std::string());
    texSpec = scale != 1 ? nlohmann::json{{"path", path}, {"scale", scale}} : nlohmann::json(path);
  }
  auto tex = Assets::get().load<Texture2D>(texSpec, err);
  if (!tex) return nullptr;
  return Sprite::create(tex, rect, pivot, ppu * scale);
}

}  // namespace engine
