#include "engine/ui/text_raster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>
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

}  // namespace

TextPicture rasterizeText(Font& font, const std::string& text, const TextRasterRequest& req) {
  // Named for the probes by its first words and its size.
  const std::string name = "\"" + text.substr(0, 24) + (text.size() > 24 ? "...\" " : "\" ") + std::to_string(req.pixelSize) +
                           (req.bestFit ? " px fit" : " px");
  FrameProbe::Scope probe(FrameProbe::Text, name);
  TextPicture pic;
  int px = std::clamp(req.pixelSize, 1, Font::kMaxPixelSize);
  pic.usedPixelSize = px;
  font.closeIdleFaces();  // the faces asked for below stay open until the next text
  TTF_Font* face = font.face(px);
  if (!face) return pic;
  std::string clean = cleanText(text);
  int wrap = std::max(0, req.wrapWidth);
  TTF_Font* breakFace = nullptr;
  if (req.breakPixelSize > 0 && req.breakWidth > 0 && !req.bestFit) {
    breakFace = font.face(std::clamp(req.breakPixelSize, 1, Font::kMaxPixelSize));
    if (breakFace) wrap = req.breakWidth;
  }
  Laid laid = layOut(face, clean, wrap, breakFace);
  if (req.bestFit && (laid.width > req.fitWidth || laid.height > req.fitHeight)) {
    // The largest size that fits, down to a quarter of the size asked for. Each size tried costs
    // its glyphs loaded at that size (a third of a millisecond for a line), so the search starts
    // where the size asked for says the text fits (sizes scale the text about linearly), steps
    // out from there until the answer is bracketed, then halves the bracket.
    const int lowest = std::max(1, px / 4);
    std::optional<Laid> bestLaid;
    int best = lowest;
    auto fits = [&](int size) {
      TTF_Font* f = font.face(size);
      if (!f) return false;
      Laid l = layOut(f, clean, wrap);
      if (l.width > req.fitWidth || l.height > req.fitHeight) return false;
      if (!bestLaid || size > best) {
        best = size;
        bestLaid = std::move(l);
      }
      return true;
    };
    // (Wrapped lines may fill up as the size shrinks, so the guess can come out low: the search
    // steps up from it then.)
    double ratio = 1;
    if (laid.width > 0) ratio = std::min(ratio, static_cast<double>(req.fitWidth) / laid.width);
    if (laid.height > 0) ratio = std::min(ratio, static_cast<double>(req.fitHeight) / laid.height);
    const int top = std::max(lowest, px - 1);
    int guess = std::clamp(static_cast<int>(std::floor(px * ratio)), lowest, top);
    // [lo, hi] holds the answer: lo fits (or is the lowest size), hi + 1 does not fit.
    int lo = lowest, hi = top;
    if (fits(guess)) {
      lo = guess;
      for (int step = 1; lo < hi; step *= 2) {
        const int up = std::min(hi, lo + step);
        if (!fits(up)) {
          hi = up - 1;
          break;
        }
        lo = up;
      }
    } else {
      hi = guess - 1;
      for (int step = 1; lo < hi; step *= 2) {
        const int down = std::max(lo, hi - step + 1);
        if (fits(down)) {
          lo = down;
          break;
        }
        hi = down - 1;
      }
    }
    while (lo < hi) {
      const int mid = lo + (hi - lo + 1) / 2;
      if (fits(mid)) lo = mid;
      else hi = mid - 1;
    }
    if (!bestLaid || best != lo) {
      // Nothing fits even at the lowest size: drawn at the lowest.
      best = lowest;
      if (TTF_Font* f = font.face(best)) bestLaid = layOut(f, clean, wrap);
    }
    if (TTF_Font* f = font.face(best); f && bestLaid) {
      face = f;
      pic.usedPixelSize = best;
      laid = std::move(*bestLaid);
    }
  }

  int m = std::max(0, req.outline);
  pic.margin = m;
  pic.width = laid.width + 2 * m;
  pic.height = std::max(laid.height, laid.fontHeight) + 2 * m;
  pic.caretHeight = laid.fontHeight;
  int ha = horizontalOf(req.alignment);
  auto lineX = [&](int w) { return ha == 0 ? 0 : ha == 1 ? (laid.width - w) / 2 : laid.width - w; };
  if (laid.lines.empty()) {
    pic.caret = {static_cast<float>(m), static_cast<float>(m)};
  } else {
    const TextLine& last = laid.lines.back();
    pic.caret = {static_cast<float>(m + lineX(last.width) + last.width),
                 static_cast<float>(m + laid.lineSkip * static_cast<int>(laid.lines.size() - 1))};
  }
  if (laid.width <= 0 || clean.find_first_not_of(" \n") == std::string::npos) return pic;  // no ink to draw

  // The pictures are drawn from what is laid out here, now and whenever their pixels are wanted
  // again (they keep no copy of their own once their SDL texture holds them).
  std::shared_ptr<Font> owner = font.weak_from_this().lock();
  auto ink = std::make_shared<Ink>();
  ink->font = owner;
  ink->pixelSize = pic.usedPixelSize;
  ink->outline = m;
  ink->width = pic.width;
  ink->height = pic.height;
  for (std::size_t i = 0; i < laid.lines.size(); ++i) {
    const TextLine& line = laid.lines[i];
    if (line.text.empty()) continue;
    ink->lines.push_back({line.text, lineX(line.width), laid.lineSkip * static_cast<int>(i)});
  }
  auto picture = [&](bool ring) -> std::shared_ptr<Texture2D> {
    if (!owner) {
      // A font nobody holds cannot be asked again later: the picture keeps its pixels.
      SurfacePtr s = drawInk(font, *ink, ring);
      return s ? Texture2D::fromSurface(s.get()) : nullptr;
    }
    return Texture2D::fromDrawing([ink, ring]() { return drawInk(*ink->font, *ink, ring); });
  };
  pic.fill = picture(false);
  if (m > 0 && font.face(pic.usedPixelSize, m)) pic.outline = picture(true);
  return pic;
}

}  // namespace engine
