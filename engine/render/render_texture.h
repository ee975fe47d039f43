// RenderTexture: an offscreen picture to draw into (render target), usable as a sprite's texture.
//
// Its picture is a Texture2D whose SDL texture is the render target, so Sprite::create(texture())
// shows what was drawn with no copy. Drawing needs the live Renderer (its SDL renderer draws
// here); without one, draws do nothing and return false. The CPU pixels of texture() follow the
// drawing only after readBack(). When the renderer is replaced, the target is remade from the CPU
// pixels, so read back what must survive that. Main thread only.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height);  // starts fully transparent

  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }

  // Fills every pixel (no blending). False when there is no renderer.
  bool clear(Color c);
  // Runs fn with a device bound to this target (frame pixels of the target: origin top-left).
  bool draw(const std::function<void(RenderDevice&)>& fn);
  // Draws a sprite with its pivot at `pos` (target pixels, origin bottom-left), its rect's pixels
  // times `scale`, rotated counter-clockwise by `rotationDeg`, tinted by `tint`.
  bool drawSprite(const Sprite& sprite, Vec2 pos, float scale = 1, float rotationDeg = 0, Color tint = Color::white());

  // Copies the drawn pixels into texture()'s CPU pixels. False (logged) on failure.
  bool readBack();
  // The picture (shared; its SDL texture is the target).
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  // An independent CPU copy of what was drawn (reads back first); nullptr on failure.
  std::shared_ptr<Texture2D> toTexture2D();

 private:
  std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
