// Resizing pictures on premultiplied alpha (so transparent edges get no dark fringe): shrinking
// averages the source area under each target pixel, so thin outlines keep their weight;
// enlarging interpolates linearly.
#pragma once
#include "engine/core/math.h"
#include "engine/render/texture2d.h"

namespace engine {

// Resamples `rect` of `src` (texture pixels, bottom-left origin, inside src) into all of `dst`.
void resampleArea(const Texture2D& src, IntRect rect, Texture2D& dst);
// The same, for the pixels of `region` of dst only (dst pixels, bottom-left origin; clamped):
// what a change of the source inside a rectangle needs to redo.
void resampleArea(const Texture2D& src, IntRect rect, Texture2D& dst, IntRect region);
// The pixels of dst (resampled from `rect` of src) that depend on the source pixels `changed`
// (texture pixels of src), rounded outwards; empty when none does.
IntRect resampledRegion(IntRect rect, int dstW, int dstH, IntRect changed);

}  // namespace engine
