#include "engine/ui/text_raster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/frame_probe.h"
#include "engine/core/log.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/texture2d.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

// Lines of text at one face size.
struct Laid {
  std::vector<TextLine> lines;
  int lineSkip = 0, fontHeight = 0, width = 0, height = 0;
};

int measureWith(TTF_Font* face, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(face, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Lines broken at `wrapWidth` with `breakFace` (the face itself when null), measured with `face`.
Laid layOut(TTF_Font* face, const std::string& text, int wrapWidth, TTF_Font* breakFace = nullptr) {
  Laid l;
  l.lineSkip = std::max(TTF_FontLineSkip(face), TTF_FontHeight(face));
  l.fontHeight = TTF_FontHeight(face);
  TTF_Font* breaker = breakFace ? breakFace : face;
  l.lines = breakLines(text, wrapWidth, [breaker](const std::string& s) { return measureWith(breaker, s); });
  if (breaker != face)
    for (auto& line : l.lines) line.width = measureWith(face, line.text);
  for (auto& line : l.lines) l.width = std::max(l.width, line.width);
  l.height = l.lines.empty() ? 0 : l.lineSkip * static_cast<int>(l.lines.size() - 1) + l.fontHeight;
  return l;
}

// Control characters other than line breaks never reach the font (they draw as boxes).
std::string cleanText(const std::string& in) {
  std::string out;
  std::size_t pos = 0;
  while (true) {
    std::size_t nl = in.find('\n', pos);
    out += utf8::sanitize(std::string_view(in).substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
    if (nl == std::string::npos) break;
    out += '\n';
    pos = nl + 1;
  }
  return out;
}

// White glyphs with straight alpha, whatever blending did to the colour channels.
void whiten(SDL_Surface* s) {
  if (SDL_LockSurface(s) != 0) return;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = (row[x] & 0xFF000000u) | 0x00FFFFFFu;
  }
  SDL_UnlockSurface(s);
}

void blitLine(TTF_Font* face, const std::string& text, SDL_Surface* dst, int x, int y) {
  SurfacePtr glyphs(TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!glyphs) {
    static bool logged = false;
    if (!logged) log::error("text: cannot draw \"{}\": {}", text, TTF_GetError());
    logged = true;
    return;
  }
  SDL_Rect to{x, y, glyphs->w, glyphs->h};
  SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(glyphs.get(), nullptr, dst, &to);
}

// What a text picture is drawn from: its lines, where they go, the face size.
struct Ink {
  std::shared_ptr<Font> font;  // kept alive for drawing again
  int pixelSize = 0, outline = 0, width = 0, height = 0;
  struct Line {
    std::string text;
    int x, y;  // top-left of the line inside the text's box (the margin comes on top)
  };
  std::vector<Line> lines;
};

// White glyphs of the fill (or, with `ring`, of the outline) of a laid-out text; null (logged) when
// the picture cannot be made.
SurfacePtr drawInk(Font& font, const Ink& ink, bool ring) {
  font.closeIdleFaces();
  TTF_Font* face = font.face(ink.pixelSize, ring ? ink.outline : 0);
  if (!face) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, ink.width, ink.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) {
    log::error("text: cannot make a {}x{} picture: {}", ink.width, ink.height, SDL_GetError());
    return nullptr;
  }
  // Outlined glyphs come out larger by the outline on each side.
  int m = ring ? 0 : ink.outline;
  for (const Ink::Line& line : ink.lines) blitLine(face, line.text, s.get(), line.x + m, line.y + m);
  whiten(s.get());
  return s;
}

// The text's glyphs, each once, a few a run: loading a run at a face size is one piece of work.
std::vector<std::string> glyphRuns(const std::string& clean) {
  constexpr size_t kPerRun = 4;
  std::vector<std::string> runs;
  std::vector<char32_t> seen;
  std::string run;
  size_t inRun = 0;
  std::size_t i = 0;
  char32_t cp;
  while (i < clean.size()) {
    std::size_t start = i;
    if (!utf8::next(clean, i, cp)) continue;
    if (cp == '\n' || std::find(seen.begin(), seen.end(), cp) != seen.end()) continue;
    seen.push_back(cp);
    run += clean.substr(start, i - start);
    if (++inRun == kPerRun) {
      runs.push_back(std::move(run));
      run.clear();
      inRun = 0;
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

}  // namespace

struct TextRaster::State {
  enum class Phase { Measure, Search, Glyphs, Fill, Outline, Done };

  Font& font;
  std::shared_ptr<Font> owner;  // null when nobody holds the font: the pictures keep their pixels
  std::string name;             // for the probes
  TextRasterRequest req;
  std::string clean;
  int px = 1, wrap = 0, breakSize = 0, margin = 0;
  std::vector<std::string> runs;
  Phase phase = Phase::Measure;
  int pieces = 0;

  // Runs whose glyphs are loaded, by (face size, outline, pixmaps drawn too).
  std::map<std::tuple<int, int, bool>, size_t> warmed;
  Laid laid;  // at the size asked
  // Best fit: sizes measured, the search's range and first guess, faces it opened.
  std::map<int, Laid> laidAt;
  int lowest = 1, top = 1, guess = 1;
  std::vector<int> trialFaces;
  int used = 1;
  TextPicture pic;
  std::shared_ptr<Ink> ink;

  State(Font& f, const std::string& text, const TextRasterRequest& r) : font(f), req(r) {
    name.append(1, '"').append(text, 0, 24).append(text.size() > 24 ? "...\" " : "\" ");
    name.append(std::to_string(req.pixelSize)).append(req.bestFit ? " px fit" : " px");
    owner = font.weak_from_this().lock();
    px = std::clamp(req.pixelSize, 1, Font::kMaxPixelSize);
    used = px;
    pic.usedPixelSize = px;
    margin = std::max(0, req.outline);
    clean = cleanText(text);
    wrap = std::max(0, req.wrapWidth);
    if (req.breakPixelSize > 0 && req.breakWidth > 0 && !req.bestFit)
      breakSize = std::clamp(req.breakPixelSize, 1, Font::kMaxPixelSize);
    runs = glyphRuns(clean);
    font.closeIdleFaces();  // the faces asked for below stay open until the next text
  }

  bool fitsBox(const Laid& l) const { return l.width <= req.fitWidth && l.height <= req.fitHeight; }

  // Loads the glyphs of a run or two at one face (their hinting; with `pixmaps` their drawing, and
  // the outline's); false when they are all loaded. Later measuring and drawing at that face take
  // them from the face's glyph cache.
  bool warmGlyphs(int size, int outline, bool pixmaps) {
    size_t& n = warmed[{size, outline, pixmaps}];
    if (n >= runs.size()) return false;
    TTF_Font* f = font.face(size, outline);
    if (!f) {
      n = runs.size();
      return false;
    }
    const size_t per = outline > 0 ? 1 : 2;  // an outline costs about three times a plain glyph
    for (size_t k = 0; k < per && n < runs.size(); ++k, ++n) {
      if (pixmaps) {
        SurfacePtr drawn(TTF_RenderUTF8_Blended(f, runs[n].c_str(), SDL_Color{255, 255, 255, 255}));
      } else {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, runs[n].c_str(), &w, &h);
      }
    }
    return true;
  }

  // The best-fit search, replayed from its start on the sizes measured so far: the size it wants
  // measured next, or 0 once it has its answer in `answer`. The largest size that fits, down to a
  // quarter of the size asked for: it starts from where the size asked says the text fits (sizes
  // scale the text about linearly), steps out from there until the answer is bracketed, then
  // halves the bracket.
  int searchNext(int& answer) const {
    int need = 0;
    auto ask = [&](int size, bool& fits) {
      auto it = laidAt.find(size);
      if (it == laidAt.end()) {
        need = size;
        return false;
      }
      fits = fitsBox(it->second);
      return true;
    };
    bool fits = false;
    // [lo, hi] holds the answer: lo fits (or is the lowest size), hi + 1 does not fit.
    int lo = lowest, hi = top;
    if (!ask(guess, fits)) return need;
    if (fits) {
      lo = guess;
      for (int step = 1; lo < hi; step *= 2) {
        const int up = std::min(hi, lo + step);
        if (!ask(up, fits)) return need;
        if (!fits) {
          hi = up - 1;
          break;
        }
        lo = up;
      }
    } else {
      hi = guess - 1;
      for (int step = 1; lo < hi; step *= 2) {
        const int down = std::max(lo, hi - step + 1);
        if (!ask(down, fits)) return need;
        if (fits) {
          lo = down;
          break;
        }
        hi = down - 1;
      }
    }
    while (lo < hi) {
      const int mid = lo + (hi - lo + 1) / 2;
      if (!ask(mid, fits)) return need;
      if (fits) lo = mid;
      else hi = mid - 1;
    }
    answer = lo;
    return 0;
  }

  void startSearch() {
    lowest = std::max(1, px / 4);
    top = std::max(lowest, px - 1);
    double ratio = 1;
    if (laid.width > 0) ratio = std::min(ratio, static_cast<double>(req.fitWidth) / laid.width);
    if (laid.height > 0) ratio = std::min(ratio, static_cast<double>(req.fitHeight) / laid.height);
    // Wrapped lines fill up as the size shrinks: the text on as few lines as it has paragraphs
    // says better where it fits (their glyphs are loaded: measuring them costs little).
    if (wrap > 0 && laid.lines.size() > 1) {
      if (TTF_Font* f = font.face(px)) {
        int widest = 0, paragraphs = 0;
        std::size_t pos = 0;
        while (pos <= clean.size()) {
          std::size_t nl = clean.find('\n', pos);
          widest = std::max(widest, measureWith(f, clean.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos)));
          ++paragraphs;
          if (nl == std::string::npos) break;
          pos = nl + 1;
        }
        const int tall = laid.lineSkip * (paragraphs - 1) + laid.fontHeight;
        if (widest > 0 && tall > 0)
          ratio = std::max(ratio, std::min({1.0, static_cast<double>(req.fitWidth) / widest,
                                            static_cast<double>(req.fitHeight) / tall}));
      }
    }
    guess = std::clamp(static_cast<int>(std::lround(px * ratio)), lowest, top);
  }

  // The pictures' size and caret, and what they are drawn from; false when there is no ink.
  bool placeInk(const Laid& l) {
    const int m = margin;
    pic.margin = m;
    pic.width = l.width + 2 * m;
    pic.height = std::max(l.height, l.fontHeight) + 2 * m;
    pic.caretHeight = l.fontHeight;
    const int ha = horizontalOf(req.alignment);
    auto lineX = [&](int w) { return ha == 0 ? 0 : ha == 1 ? (l.width - w) / 2 : l.width - w; };
    if (l.lines.empty()) {
      pic.caret = {static_cast<float>(m), static_cast<float>(m)};
    } else {
      const TextLine& last = l.lines.back();
      pic.caret = {static_cast<float>(m + lineX(last.width) + last.width),
                   static_cast<float>(m + l.lineSkip * static_cast<int>(l.lines.size() - 1))};
    }
    if (l.width <= 0 || clean.find_first_not_of(" \n") == std::string::npos) return false;  // no ink to draw
    // The pictures are drawn from what is laid out here, now and whenever their pixels are wanted
    // again (they keep no copy of their own once their SDL texture holds them).
    ink = std::make_shared<Ink>();
    ink->font = owner;
    ink->pixelSize = pic.usedPixelSize;
    ink->outline = m;
    ink->width = pic.width;
    ink->height = pic.height;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
      const TextLine& line = l.lines[i];
      if (line.text.empty()) continue;
      ink->lines.push_back({line.text, lineX(line.width), l.lineSkip * static_cast<int>(i)});
    }
    return true;
  }

  std::shared_ptr<Texture2D> picture(bool ring) {
    if (!owner) {
      // A font nobody holds cannot be asked again later: the picture keeps its pixels.
      SurfacePtr s = drawInk(font, *ink, ring);
      return s ? Texture2D::fromSurface(s.get()) : nullptr;
    }
    std::shared_ptr<Ink> from = ink;
    return Texture2D::fromDrawing([from, ring]() { return drawInk(*from->font, *from, ring); });
  }

  // One phase's next piece; false when the phase had nothing heavy left (it moved on).
  bool advance() {
    switch (phase) {
      case Phase::Measure: {
        // A text drawn at the size asked loads its glyphs' drawings at once (their measures come
        // with them); best fit only measures until it knows its size.
        if (warmGlyphs(px, 0, !req.bestFit)) return true;
        if (breakSize > 0 && warmGlyphs(breakSize, 0, false)) return true;
        TTF_Font* face = font.face(px);
        if (!face) {
          phase = Phase::Done;
          return true;
        }
        TTF_Font* breakFace = breakSize > 0 ? font.face(breakSize) : nullptr;
        laid = layOut(face, clean, breakFace ? req.breakWidth : wrap, breakFace);
        if (req.bestFit && !fitsBox(laid)) {
          startSearch();
          phase = Phase::Search;
        } else {
          phase = Phase::Glyphs;
        }
        return true;
      }
      case Phase::Search: {
        int answer = lowest;
        int need = searchNext(answer);
        if (need == 0) {
          auto it = laidAt.find(answer);
          if (it == laidAt.end() || !fitsBox(it->second)) {
            // Nothing fits even at the lowest size: drawn at the lowest.
            answer = lowest;
            if (!laidAt.count(lowest)) need = lowest;
          }
        }
        if (need > 0) {
          if (!font.hasFace(need, 0) && std::find(trialFaces.begin(), trialFaces.end(), need) == trialFaces.end())
            trialFaces.push_back(need);
          if (warmGlyphs(need, 0, false)) return true;
          TTF_Font* f = font.face(need);
          if (!f) {
            // The font fails at that size: drawn at the size asked.
            phase = Phase::Glyphs;
            return true;
          }
          laidAt[need] = layOut(f, clean, wrap);
          return true;
        }
        // The sizes tried and not kept would push the faces other texts use out of the font.
        for (int size : trialFaces)
          if (size != answer) font.closeFace(size, 0);
        if (font.face(answer)) {
          used = answer;
          pic.usedPixelSize = answer;
          laid = std::move(laidAt[answer]);
        }
        laidAt.clear();
        phase = Phase::Glyphs;
        return false;
      }
      case Phase::Glyphs:
        if (warmGlyphs(used, 0, true)) return true;
        if (margin > 0 && warmGlyphs(used, margin, true)) return true;
        phase = placeInk(laid) ? Phase::Fill : Phase::Done;
        return false;
      case Phase::Fill:
        pic.fill = picture(false);
        phase = margin > 0 ? Phase::Outline : Phase::Done;
        return true;
      case Phase::Outline:
        if (font.face(used, margin)) pic.outline = picture(true);
        phase = Phase::Done;
        return true;
      case Phase::Done:
        return false;
    }
    return false;
  }

  // One piece of work: steps (a run of glyphs loaded, a size measured, a picture drawn) until
  // 0.15 ms is spent. A step costs a tenth to a quarter of one at a new size, far
  // less where the face has the glyphs already: a piece is a few dear steps or many cheap ones.
  void piece() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(150);
    while (phase != Phase::Done)
      if (advance() && Clock::now() >= until) break;
    ++pieces;
  }
};

TextRaster::TextRaster(Font& font, const std::string& text, const TextRasterRequest& req)
    : s_(std::make_unique<State>(font, text, req)) {}

TextRaster::~TextRaster() = default;

bool TextRaster::step() {
  if (done()) return false;
  FrameProbe::Scope probe(FrameProbe::Text, s_->name);
  s_->piece();
  return !done();
}

bool TextRaster::done() const { return s_->phase == State::Phase::Done; }

int TextRaster::pieces() const { return s_->pieces; }

TextPicture TextRaster::finish() {
  if (!done()) {
    FrameProbe::Scope probe(FrameProbe::Text, s_->name);
    while (!done()) s_->piece();
  }
  return s_->pic;
}

TextPicture rasterizeText(Font& font, const std::string& text, const TextRasterRequest& req) {
  return TextRaster(font, text, req).finish();
}

}  // namespace engine
