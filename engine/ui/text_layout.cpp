/*
 * Breaks text into lines meant to fit a width, asking the caller's measure function for every
 * width. Text is cut at newlines first, then each paragraph is filled word by word. Finished lines
 * go into one output vector in reading order, while the line being filled stays local until it is
 * full or its paragraph ends.
 */
#include "engine/ui/text_layout.h"

#include "engine/ui/utf8.h"

namespace engine {

namespace {

// Splits a word wider than maxWidth into pieces that fit (at least one character each).
void splitLongWord(const std::string& word, int maxWidth, const MeasureText& measure, std::vector<TextLine>& out,
                   std::string& rest) {
  std::string piece;
  std::size_t i = 0;
  char32_t cp;
  while (i < word.size()) {
    std::size_t start = i;
    if (!utf8::next(word, i, cp)) continue;
    std::string candidate = piece + word.substr(start, i - start);
    // An empty piece takes its character whatever the width, so one wider than maxWidth gets a
    // line of its own. At width 3 with one-unit characters, "abcdefg" emits "abc" and "def" and
    // leaves "g" in rest.
    if (!piece.empty() && measure(candidate) > maxWidth) {
      out.push_back({piece, measure(piece)});
      piece = word.substr(start, i - start);
    } else {
      piece = std::move(candidate);
    }
  }
  rest = piece;  // the tail starts the next line, where following words may join it
}

void wrapParagraph(const std::string& para, int maxWidth, const MeasureText& measure, std::vector<TextLine>& out) {
  if (maxWidth <= 0) {
    out.push_back({para, measure(para)});
    return;
  }
  std::string line;
  std::size_t pos = 0;
  bool any = false;
  while (pos <= para.size()) {
    std::size_t sp = para.find(' ', pos);
    std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
    pos = sp == std::string::npos ? para.size() + 1 : sp + 1;
    if (word.empty() && any) continue;  // runs of spaces count as one
    std::string candidate = line.empty() ? word : line + " " + word;
    if (measure(candidate) <= maxWidth) {
      line = std::move(candidate);
    } else {
      if (!line.empty()) out.push_back({line, measure(line)});
      line.clear();
      if (measure(word) > maxWidth) splitLongWord(word, maxWidth, measure, out, line);
      else line = word;
    }
    any = true;
  }
  out.push_back({line, measure(line)});
}

}  // namespace

std::vector<TextLine> breakLines(const std::string& text, int maxWidth, const MeasureText& measure) {
  std::vector<TextLine> out;
  if (text.empty()) return out;
  std::size_t pos = 0;
  // With <= a text ending in a newline gets one more pass: "a\n" gives "a" and then an empty line.
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string para = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    wrapParagraph(para, maxWidth, measure, out);
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return out;
}

}  // namespace engine
