// Base of the components that draw into the world (sprites, lines, particles), and what they get
// to draw with.
//
// The renderer draws every enabled WorldRenderer of an active object once a frame, ordered by
// (sortingLayer, sortingOrder, larger z first, hierarchy order).
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/render/render_device.h"

namespace engine {

// An active lens (SpriteMask) in frame pixels: a convex polygon of positive orientation.
struct MaskShape {
  std::vector<Vec2> polygon;
  Vec2 center;
};

struct DrawContext {
  RenderDevice& device;
  Affine2 worldToFrame;     // world units to frame pixels (top-left origin)
  float pixelsPerUnit;      // frame pixels per world unit
  const std::vector<MaskShape>& masks;
};

class WorldRenderer : public Component {
 public:
  int sortingLayer = 0;  // drawn in ascending layers...
  int sortingOrder = 0;  // ...and ascending order inside a layer

  // Draws this component for the frame. Called only while it is enabled on an active object.
  virtual void draw(DrawContext& ctx) = 0;
  // True when the next draw will cover the whole frame with opaque pixels (an opaque background
  // picture), so the frame need not be cleared under it. False when unsure.
  virtual bool coversFrame(const DrawContext& /*ctx*/) const { return false; }
  // While a cover hides the frame: makes ready what the next draw needs (pictures at the size
  // they are shown, their SDL textures), or has a worker start on it. True when it did some work
  // here (the caller keeps to a budget). Never draws.
  virtual bool warm(DrawContext& /*ctx*/) { return false; }
};

}  // namespace engine
