// SpriteMask: a circular lens. Sprites that ask for it show only inside any active lens
// (VisibleInsideMask) or only outside all of them (VisibleOutsideMask).
//
// The circle has `radius` world units in the object's own space, so it follows the object's
// position, rotation and (non-uniform) scale. Masking clips the sprite's geometry, so it needs no
// stencil buffer.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/render/world_renderer.h"

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteMask : public Component {
 public:
  float radius = 0.5f;  // world units, in the object's space

  // True when a world point lies inside the lens.
  bool contains(Vec2 world) const;
  // The lens as a polygon in frame pixels (positive orientation).
  MaskShape frameShape(const Affine2& worldToFrame) const;
};

// Draws a textured quad (RenderDevice::drawQuad's corner order, frame pixels) as `interaction`
// asks against the frame's lenses.
void drawQuadMasked(DrawContext& ctx, SDL_Texture* tex, const Vec2 corners[4], const Vec2 uv[4], Color color,
                    SpriteMaskInteraction interaction);

}  // namespace engine
