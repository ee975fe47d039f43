// Base of the UI elements that draw (Image, Text): a colour, whether the pointer can hit them,
// and the drawing step that maps a local mesh to the frame.
#pragma once
#include <SDL.h>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Canvas;
class RenderDevice;
class RectTransform;

// What a graphic needs to draw itself this frame.
struct UiDrawContext {
  RenderDevice& device;
  const Canvas& canvas;  // the root canvas: canvas units to screen pixels
  Affine2 toCanvas;      // the element's local space to canvas units
  Color tint;            // multiplied into the colour (pressed buttons darken their subtree)
  Vec2 toFrame(Vec2 local) const;  // local point to frame pixels (origin top-left)
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool v) { raycastTarget_ = v; }
  RectTransform* rectTransform() const;  // the object's rect, or null

  // Draws the element; called by the UI system in drawing order. Never throws.
  virtual void draw(const UiDrawContext& ctx) = 0;
  // True when draw() would paint every pixel of the frame opaque (a full-screen cover): what is
  // drawn before it cannot show.
  virtual bool coversFrame(const UiDrawContext&) const { return false; }
  // While a cover hides it: makes ready what the next draw needs (text pictures, SDL textures,
  // baked tints). True when it may have done work. Never draws.
  virtual bool warm(const UiDrawContext&) { return false; }

 protected:
  // Sends a local mesh to the device: `mesh` uv is in sprite space, mapped onto the texture
  // sub-rect `texRect` (texture coordinates 0..1, y down); `tex` null draws flat colour.
  static void submit(const UiDrawContext& ctx, const UiMesh& mesh, SDL_Texture* tex, const Rect& texRect, Color color);

  Color color_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace engine
