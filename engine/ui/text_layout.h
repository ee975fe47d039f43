// Breaking a text into lines that fit a width, given a way to measure a run of text.
// Kept apart from fonts so that the rules (explicit newlines, word wrap, over-long words split
// by character) hold whatever measures the text.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TextLine {
  std::string text;
  int width = 0;  // as measured
};

// Width of a run of UTF-8 text, in the caller's units (pixels for a font).
using MeasureText = std::function<int(const std::string&)>;

// Splits `text` at '\n'; with maxWidth > 0 also wraps each paragraph at spaces so that no line is
// wider than maxWidth, splitting a single word that is too wide by characters. When wrapping,
// runs of spaces count as one and spaces at a wrap point are dropped.
// An empty text gives no lines; an empty paragraph gives an empty line.
std::vector<TextLine> breakLines(const std::string& text, int maxWidth, const MeasureText& measure);

}  // namespace engine
