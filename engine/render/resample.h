// Resizing pictures on premultiplied alpha (so transparent edges get no dark fringe): shrinking
// averages the source area under each target pixel, so thin outlines keep their weight;
// enlarging interpolates linearly.
#pragma once
#include "engine/core/math.h"
#include "engine/render/texture2d.h"

namespace engine {

// Resamples `rect` of `src` (texture pixels, bottom-left origin, inside src) into all of `dst`.
void resampleArea(const Texture2D& src, IntRect rect, Texture2D& dst);

}  // namespace engine
