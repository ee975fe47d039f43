// A picture to draw: a rectangle of a shared texture, a pivot and a pixel density.
//
// World size = rect size / pixelsPerUnit. The pivot (0..1 of the rect, (0, 0) bottom-left) is the
// point that sits on the object's position. Sprites are immutable once made; many may share a
// texture (an atlas, or a run-time texture such as a painted mask).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/core/math.h"
#include "engine/render/texture2d.h"

namespace engine {

class Sprite {
 public:
  // A sprite over `texture` (not null). `rect` is in texture pixels (bottom-left origin), clamped to
  // the texture; an empty rect means the whole texture. Returns nullptr (logged) on a null texture.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture2D> texture, IntRect rect = {},
                                        Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  IntRect rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return ppu_; }
  Vec2 size() const { return {rect_.w / ppu_, rect_.h / ppu_}; }  // world units
  // The rect in the sprite's own space (world units, pivot at the origin).
  Rect localBounds() const;
  // Texture coordinates of the rect's corners, SDL style (v = 0 at the top), in the order
  // top-left, top-right, bottom-right, bottom-left (RenderDevice::drawQuad's order).
  void uvCorners(Vec2 uv[4]) const;

  // The picture at w × h pixels (kept for the next frames), so it draws without scaling: faster
  // and smoother than scaling at every draw. Vector art is drawn again at that size (its height
  // may differ by a pixel: it keeps its aspect); other pictures are resampled. Null when that is
  // not worth it: the same size (unless `ownSizeDrawing` and a worker drew the vector art for that
  // size: that drawing then), a bitmap more than twice as large, or the size or the texture
  // changed since the last call (a tweened size draws scaled). A picture painted in small
  // rectangles (applyRect) has only those parts of its copy resampled again, at once.
  Texture2D* resampled(int w, int h, bool ownSizeDrawing = false) const;
  // The copy resampled() made last (null if none), without asking for a size.
  const Texture2D* cachedResample() const { return resampled_.get(); }
  // Lets go of that copy: the next resampled() makes (or takes) a new one.
  void forgetResampled() const {
    resampled_.reset();
    resampledFromPixels_ = false;
  }

  Sprite(std::shared_ptr<Texture2D> t, IntRect r, Vec2 pivot, float ppu)
      : texture_(std::move(t)), rect_(r), pivot_(pivot), ppu_(ppu) {}

 private:
  std::shared_ptr<Texture2D> texture_;
  IntRect rect_;
  Vec2 pivot_;
  float ppu_;
  Texture2D* drawnAtOwnSize() const;  // resampled() at the picture's own size
  // resampled() cache, and the previous request it must match before a rebuild.
  mutable std::shared_ptr<Texture2D> resampled_;
  mutable std::uint64_t resampledRevision_ = 0;
  mutable std::int64_t resampledFrame_ = -1000;
  mutable int askedW_ = 0, askedH_ = 0;
  mutable int madeW_ = 0, madeH_ = 0;  // the size a vector copy was drawn for
  mutable std::uint64_t askedRevision_ = 0;
  mutable bool resampledFromPixels_ = false;  // the copy was resampled (not drawn from the SVG)
};

// Sprite asset: "art/x.svg", or {"path": "art/x.svg", "pivot": [0.5, 0], "scale": 2,
// "pixelsPerUnit": 100, "rect": [x, y, w, h]}. "scale" rasterises the picture larger (or resamples
// a PNG) and raises the pixel density by the same factor, so the world size stays.
PI_DECLARE_ASSET(Sprite)
template <> struct AssetLoader<Sprite> {
  static std::shared_ptr<Sprite> load(const std::string& fullPath, const nlohmann::json& spec, std::string& err);
};

}  // namespace engine
