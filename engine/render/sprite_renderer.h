// SpriteRenderer: draws a sprite as a quad through its object's full world matrix.
//
// The colour tints the picture (multiplied, alpha included). flipX/flipY mirror the picture about
// the pivot. An optional alpha mask (a texture stretched over the sprite) hides the sprite where
// the mask's alpha is low; the masked picture is composed on the CPU and only the rects changed
// since the last frame (by applyRect on either texture) are composed again.
#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/world_renderer.h"

namespace engine {

class ComponentRegistry;

class SpriteRenderer : public WorldRenderer {
 public:
  bool flipX = false;
  bool flipY = false;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> s);

  // The drawn quad's world-space bounding box; an empty rect at the object's position without a sprite.
  Rect bounds() const;

  // Shows the sprite only where `mask` (stretched over the sprite's rect) has alpha; null removes
  // it. Both pictures are read from their CPU pixels (a RenderTexture's after readBack()).
  void setAlphaMask(std::shared_ptr<Texture2D> mask);
  const std::shared_ptr<Texture2D>& alphaMask() const { return mask_; }

  // Named drawing parameters (a light sweep, see engine/render/shine.h).
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  void draw(DrawContext& ctx) override;
  bool coversFrame(const DrawContext& ctx) const override;
  bool warm(DrawContext& ctx) override;

 private:
  bool ownSizeDrawing(const Vec2 frame[4]) const;  // frame corners in drawQuad order
  // Under the cover, for a sprite drawn from its picture itself (turned, flipped, or changing
  // size): that picture's own drawing comes from the worker. True when it worked for it.
  bool warmItself();
  friend void registerRenderComponents(ComponentRegistry& reg);
  void localCorners(Vec2 out[4]) const;  // drawQuad order, world units, flips applied
  void updateComposite();
  void compose(IntRect r);  // composite pixels of r (composite space)

  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();

  std::shared_ptr<Texture2D> mask_;
  Material material_;
  // The picture the last draw used, and whether it was opaque (coversFrame asks before drawing).
  const Texture2D* lastPicture_ = nullptr;
  bool lastPictureOpaque_ = false;
  int warmW_ = 0, warmH_ = 0;  // the screen size the last warm found it at
  std::shared_ptr<Texture2D> composite_;  // sprite × mask alpha, sprite-rect sized
  const Sprite* composedSprite_ = nullptr;
  std::uint64_t maskRevision_ = 0, spriteRevision_ = 0;
};

}  // namespace engine
