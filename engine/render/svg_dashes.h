// Dashed strokes cut into their dashes before an SVG reaches SDL_image.
//
// SDL_image's built-in rasteriser strokes the last dash of a dashed outline (the part left when the
// outline ends inside a dash) from points whose directions it never worked out: they hold whatever
// its point buffer held before. That dash comes out as a wild polygon (a wedge across the picture,
// a dark slab over a quarter of a background) that changes from one drawing to the next. Every
// element with a `stroke-dasharray` is therefore rewritten as a plain stroke whose subpaths are the
// dashes, so the rasteriser never dashes anything itself. The dashes are laid out as that
// rasteriser lays them out (its outlines of ellipses, circles and rounded rectangles, its pattern
// phase, its restart of the pattern on each subpath), so a picture looks as it did, save the last
// dash, which is now drawn as the dash it is.
//
// Handled: `stroke-dasharray` (and `stroke-dashoffset`) given as attributes of a self-closing
// <path>, <ellipse>, <circle>, <rect>, <line>, <polyline> or <polygon>. A pattern inherited from a
// group or given in a style attribute is left to the rasteriser.
#pragma once
#include <string>
#include <string_view>

namespace engine::svg {

// `svg` with its dashed strokes cut into dashes; the same bytes when it has none. `rewritten`, when
// given, receives how many elements were rewritten.
std::string expandDashedStrokes(std::string_view svg, int* rewritten = nullptr);

}  // namespace engine::svg
