// Turns a text into pictures of white glyphs (fill and optional outline), ready to be tinted.
// Used by Text and by the toast; no component or canvas involved.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Font;
class Texture2D;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

inline int horizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
inline int verticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

struct TextRasterRequest {
  int pixelSize = 40;       // face size in pixels
  int outline = 0;          // outline width in pixels; 0: no outline picture
  int wrapWidth = 0;        // > 0: wrap lines to this width in pixels
  // > 0: break the lines where they break at this face size within breakWidth (the text's own
  // reference size and box), then draw them at pixelSize. Glyph advances round to whole pixels at
  // each size, so a line that just fits at one size can overflow at another: breaking at the
  // reference keeps a screen's scale from changing where lines break. wrapWidth is then ignored
  // (it stays the fallback); best fit always breaks at its own sizes.
  int breakPixelSize = 0, breakWidth = 0;
  bool bestFit = false;     // shrink (down to a quarter) until the text fits fitWidth x fitHeight
  int fitWidth = 0, fitHeight = 0;
  TextAnchor alignment = TextAnchor::MiddleCenter;  // lines align left, centre or right
};

// Pictures are `width` x `height` pixels: the text's box plus `margin` (the outline) on each side.
struct TextPicture {
  std::shared_ptr<Texture2D> fill;     // null when there is nothing to draw
  std::shared_ptr<Texture2D> outline;  // null without an outline
  int width = 0, height = 0, margin = 0;
  int usedPixelSize = 0;               // after best fit
  Vec2 caret{};                        // top of a caret after the last character, from the top-left
  int caretHeight = 0;
};

// Lays out and draws `text` (UTF-8; control characters other than '\n' are dropped). Failures of
// the font library are logged and give an empty picture.
TextPicture rasterizeText(Font& font, const std::string& text, const TextRasterRequest& req);

// The same work as rasterizeText, a small piece at a time, so that a warm step under a cover can
// spread one text over several frames: a few glyphs loaded at one size (their hinting, their
// outline), one size measured and its lines broken, one picture drawn from the loaded glyphs.
// finish() does what is left at once; the picture is the same whichever way it was made.
// The font must outlive the raster (Text holds it).
class TextRaster {
 public:
  TextRaster(Font& font, const std::string& text, const TextRasterRequest& req);
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  // Does one piece; true while work is left.
  bool step();
  bool done() const;
  // The picture, doing at once what is left.
  TextPicture finish();
  // Pieces done so far (tests).
  int pieces() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace engine
