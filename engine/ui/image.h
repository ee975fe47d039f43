// A picture in a UI rect: a sprite (or flat colour, optionally with rounded corners), tinted by
// colour, stretched (Simple) or nine-sliced (Sliced, corners kept at their size), and cut by a
// fill amount (bars, timers). Fill applies to both types; a Radial360 cut of a sliced image sweeps
// over its whole rect.
#pragma once
#include <memory>

#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class ComponentRegistry;
class Sprite;

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float v) { fillAmount_ = clamp01(v); }  // 0..1
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }   // see applyFill: 0 left/bottom, 1 right/top...
  void setFillOrigin(int o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool c) { fillClockwise_ = c; }
  bool preserveAspect() const { return preserveAspect_; }  // Simple: fit the sprite, centred
  void setPreserveAspect(bool p) { preserveAspect_ = p; }
  ImageType type() const { return type_; }
  void setType(ImageType t) { type_ = t; }
  UiBorder border() const { return border_; }  // Sliced: in sprite pixels
  void setBorder(UiBorder b) { border_ = b; }
  float cornerRadius() const { return cornerRadius_; }  // without a sprite: rounded corners, canvas units
  void setCornerRadius(float r) { cornerRadius_ = r; }
  // Sizes the rect to the sprite's own size (a sprite pixel is 100 / pixelsPerUnit canvas units).
  void setNativeSize();
  // Named drawing parameters (a light sweep, see engine/render/shine.h).
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  // The mesh drawn for the current state, in local space (for checks and the drawing step).
  void buildMesh(UiMesh& out) const;
  void draw(const UiDrawContext& ctx) override;
  bool warm(const UiDrawContext& ctx) override;
  bool coversFrame(const UiDrawContext& ctx) const override;

 private:
  friend void registerUiComponents(ComponentRegistry& reg);
  Rect drawRect() const;
  void drawShine(const UiDrawContext& ctx, const UiMesh& mesh, SDL_Texture* tex, const Rect& texRect, float alpha) const;

  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  ImageType type_ = ImageType::Simple;
  UiBorder border_;
  float cornerRadius_ = 0;
  Material material_;
};

}  // namespace engine
