// Text: UTF-8 handling, line breaking, and glyph pictures from the bundled font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_raster.h"
#include "engine/ui/utf8.h"
#include "tests/engine/test_ui_support.h"

using namespace engine;
using ui_test::UiTest;

namespace {

// Ten units per character: widths are easy to reason about.
int tenPerChar(const std::string& s) { return static_cast<int>(utf8::length(s)) * 10; }

std::vector<std::string> linesOf(const std::string& text, int width) {
  std::vector<std::string> out;
  for (auto& l : breakLines(text, width, tenPerChar)) out.push_back(l.text);
  return out;
}

int inkPixels(const Texture2D& t) {
  int n = 0;
  for (int i = 0; i < t.width() * t.height(); ++i) n += Texture2D::alphaOf(t.pixels()[i]) > 0;
  return n;
}

}  // namespace

TEST(Utf8, OddInputIsCleanedNotKept) {
  struct Case {
    std::string in, clean;
    std::size_t length;
  };
  const Case cases[] = {
      {"Pip", "Pip", 3},
      {"caf\xC3\xA9", "caf\xC3\xA9", 4},                   // two-byte é
      {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!", 2},       // four-byte emoji
      {"a\tb\nc\rd\x7F", "abcd", 4},                       // controls dropped
      {"x\xC2\x85y", "xy", 2},                             // C1 control (NEL)
      {"\xFFok\xC3", "ok", 2},                             // stray byte, truncated sequence
      {"\xC0\xAF", "", 0},                                 // overlong slash
      {"\xED\xA0\x80z", "z", 1},                           // UTF-16 surrogate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(utf8::sanitize(c.in), c.clean);
    EXPECT_EQ(utf8::length(c.clean), c.length);
  }
  std::string s = "a\xC3\xA9\xF0\x9F\x98\x80";
  utf8::popBack(s);
  EXPECT_EQ(s, "a\xC3\xA9");
  utf8::popBack(s);
  EXPECT_EQ(s, "a");
  utf8::popBack(s);
  utf8::popBack(s);
  EXPECT_EQ(s, "");
}

TEST(TextLayout, BreaksAtSpacesNewlinesAndInsideLongWords) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 100, {}},
      {"Help the dog", 0, {"Help the dog"}},            // no wrapping
      {"Help the dog", 120, {"Help the dog"}},          // exactly fits
      {"Help the dog", 80, {"Help the", "dog"}},
      {"Help the dog get home", 40, {"Help", "the", "dog", "get", "home"}},
      {"one\ntwo three", 0, {"one", "two three"}},
      {"one\n\ntwo", 100, {"one", "", "two"}},
      {"Supercalifragilistic ok", 50, {"Super", "calif", "ragil", "istic", "ok"}},
      {"a  b", 100, {"a b"}},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},  // splits characters, not bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " @ " + std::to_string(c.width));
    EXPECT_EQ(linesOf(c.text, c.width), c.lines);
    if (c.width > 0) {
      for (auto& l : breakLines(c.text, c.width, tenPerChar)) EXPECT_LE(l.width, c.width);
    }
  }
}

class TextRasterTest : public UiTest {
 protected:
  std::shared_ptr<Font> font() {
    auto f = Font::defaultFont();
    EXPECT_TRUE(f) << "the bundled font must load";
    return f;
  }
};

TEST_F(TextRasterTest, GlyphsHaveInkAndTheBoxGrowsWithTheText) {
  auto f = font();
  ASSERT_TRUE(f);
  TextRasterRequest req;
  req.pixelSize = 40;
  TextPicture shortPic = rasterizeText(*f, "Hi", req);
  TextPicture longPic = rasterizeText(*f, "Hello there", req);
  ASSERT_TRUE(shortPic.fill);
  ASSERT_TRUE(longPic.fill);
  EXPECT_GT(inkPixels(*shortPic.fill), 100);
  EXPECT_GT(longPic.width, shortPic.width * 2);
  EXPECT_EQ(longPic.height, shortPic.height);
  // Glyph pixels are white; the colour comes from the tint when drawn.
  const Texture2D& t = *longPic.fill;
  for (int i = 0; i < t.width() * t.height(); ++i) {
    Color c = Texture2D::unpack(t.pixels()[i]);
    if (c.a > 0) {
      ASSERT_EQ(c.r8(), 255);
    }
  }

  EXPECT_FALSE(rasterizeText(*f, "", req).fill);
  EXPECT_FALSE(rasterizeText(*f, "   ", req).fill);
  EXPECT_TRUE(rasterizeText(*f, "a\x01\xFF" "b", req).fill);  // odd bytes are dropped, the rest draws
}

TEST_F(TextRasterTest, WrappingBestFitAndOutline) {
  auto f = font();
  ASSERT_TRUE(f);
  TextRasterRequest req;
  req.pixelSize = 40;
  TextPicture oneLine = rasterizeText(*f, "Who ate the cake today", req);

  req.wrapWidth = 200;
  TextPicture wrapped = rasterizeText(*f, "Who ate the cake today", req);
  EXPECT_LE(wrapped.width, 200);
  EXPECT_GE(wrapped.height, oneLine.height * 2);

  TextRasterRequest fit;
  fit.pixelSize = 80;
  fit.bestFit = true;
  fit.fitWidth = 300;
  fit.fitHeight = 60;
  TextPicture fitted = rasterizeText(*f, "Who ate the cake", fit);
  EXPECT_LT(fitted.usedPixelSize, 80);
  EXPECT_LE(fitted.width, 300);
  EXPECT_LE(fitted.height, 60);
  fit.fitWidth = 5000;
  fit.fitHeight = 5000;
  EXPECT_EQ(rasterizeText(*f, "Who ate the cake", fit).usedPixelSize, 80);  // room enough: untouched

  req.wrapWidth = 0;
  req.outline = 4;
  TextPicture outlined = rasterizeText(*f, "Hi", req);
  ASSERT_TRUE(outlined.outline);
  EXPECT_EQ(outlined.margin, 4);
  EXPECT_GT(inkPixels(*outlined.outline), inkPixels(*outlined.fill));
}

// Best fit finds the largest size that fits, whatever the guess it starts from: one line and
// wrapped lines, boxes that cut it by a pixel, that fit only the lowest size, or none at all.
TEST_F(TextRasterTest, BestFitIsTheLargestSizeThatFits) {
  auto f = font();
  ASSERT_TRUE(f);
  struct Case {
    const char* text;
    int px, wrap, fitW, fitH;
  };
  const Case cases[] = {
      {"Get the cat down from the tree", 54, 620, 620, 110},  // two lines at the size asked
      {"Get the cat down from the tree", 54, 0, 620, 110},    // one line, too wide
      {"LEVEL 13", 76, 0, 260, 90},
      {"Who ate the last cookie in the jar today?", 60, 400, 400, 120},  // lines fill as it shrinks
      {"Who ate the last cookie in the jar today?", 60, 400, 400, 500},
      {"Hi", 80, 0, 41, 80},
      {"Scare the crows", 40, 0, 12, 12},  // fits no size: the lowest
      {"Scare the crows", 5, 0, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.fitW) + "x" + std::to_string(c.fitH));
    TextRasterRequest req;
    req.pixelSize = c.px;
    req.wrapWidth = c.wrap;
    auto fitsAt = [&](int size) {
      TextRasterRequest at = req;
      at.pixelSize = size;
      TextPicture p = rasterizeText(*f, c.text, at);
      return p.width <= c.fitW && p.height <= c.fitH;
    };
    const int lowest = std::max(1, c.px / 4);
    int expected = lowest;
    for (int size = c.px; size > lowest; --size) {  // the size asked, when it fits already
      if (fitsAt(size)) {
        expected = size;
        break;
      }
    }
    TextRasterRequest fit = req;
    fit.bestFit = true;
    fit.fitWidth = c.fitW;
    fit.fitHeight = c.fitH;
    TextPicture fitted = rasterizeText(*f, c.text, fit);
    EXPECT_EQ(fitted.usedPixelSize, expected);
    TextRasterRequest same = req;
    same.pixelSize = expected;
    TextPicture plain = rasterizeText(*f, c.text, same);
    EXPECT_EQ(fitted.width, plain.width);
    EXPECT_EQ(fitted.height, plain.height);
  }
}

// A font used at many sizes keeps only a few faces open; a text drawn again at a size whose face
// was closed, or whose picture is asked for again after its face went, comes out the same.
TEST_F(TextRasterTest, AFontKeepsAFewFacesYetDrawsEverySizeTheSame) {
  auto f = font();
  ASSERT_TRUE(f);
  auto pixelsOf = [](const Texture2D& t) {
    return std::vector<std::uint32_t>(t.pixels(), t.pixels() + static_cast<size_t>(t.width()) * t.height());
  };
  TextRasterRequest req;
  req.pixelSize = 30;
  req.outline = 3;
  TextPicture first = rasterizeText(*f, "Who ate the cake?", req);
  ASSERT_TRUE(first.fill && first.outline);
  const auto fill = pixelsOf(*first.fill), ring = pixelsOf(*first.outline);
  TextPicture kept = rasterizeText(*f, "Who ate the cake?", req);  // its pixels are asked for later
  ASSERT_TRUE(kept.fill->sdlTexture() && kept.outline->sdlTexture());
  EXPECT_FALSE(kept.fill->holdsPixels());
  for (int px = 31; px < 31 + 3 * static_cast<int>(Font::kFacesKept); ++px) {
    req.pixelSize = px;
    ASSERT_TRUE(rasterizeText(*f, "Who ate the cake?", req).fill);
    EXPECT_LE(f->openFaces(), Font::kFacesKept + 2) << "a face for the fill and one for the outline at most beyond";
  }
  EXPECT_EQ(pixelsOf(*kept.fill), fill);
  EXPECT_EQ(pixelsOf(*kept.outline), ring);
  req.pixelSize = 30;
  TextPicture again = rasterizeText(*f, "Who ate the cake?", req);
  EXPECT_EQ(pixelsOf(*again.fill), fill);
  EXPECT_EQ(pixelsOf(*again.outline), ring);
}

// A text made a piece at a time (as the covered frames make it) is the same picture, to the byte,
// as one made at once: best fit with an outline, wrapped best fit, lines broken at another size,
// a text that fits no size, one without ink. Each is made from a fresh font (every glyph new), and
// again from a font that has them all.
TEST_F(TextRasterTest, ATextMadeInPiecesIsTheSamePictureAsOneMadeAtOnce) {
  auto font = Font::defaultFont();
  ASSERT_TRUE(font);
  auto pixelsOf = [](const std::shared_ptr<Texture2D>& t) {
    if (!t) return std::vector<std::uint32_t>{};
    return std::vector<std::uint32_t>(t->pixels(), t->pixels() + static_cast<size_t>(t->width()) * t->height());
  };
  struct Case {
    const char* text;
    int px, outline, wrap, fitW, fitH, breakPx, breakW;
  };
  const Case cases[] = {
      {"CHEATING - LEVEL 1", 76, 4, 440, 440, 110, 0, 0},
      {"Save the melting snowman", 54, 0, 620, 620, 110, 0, 0},
      {"Rub out whatever is in the way of the ball", 50, 0, 620, 0, 0, 40, 500},
      {"Scare the crows", 40, 2, 0, 12, 12, 0, 0},
      {"  \n ", 40, 3, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextRasterRequest req;
    req.pixelSize = c.px;
    req.outline = c.outline;
    req.wrapWidth = c.wrap;
    req.bestFit = c.fitW > 0;
    req.fitWidth = c.fitW;
    req.fitHeight = c.fitH;
    req.breakPixelSize = c.breakPx;
    req.breakWidth = c.breakW;
    std::string err;
    auto fresh = Font::load(font->path(), err);
    ASSERT_TRUE(fresh) << err;
    TextRaster raster(*fresh, c.text, req);
    while (raster.step()) {
    }
    TextPicture inPieces = raster.finish();
    TextPicture atOnce = rasterizeText(*font, c.text, req);
    TextPicture again = rasterizeText(*fresh, c.text, req);  // its glyphs all loaded now
    for (const TextPicture* p : {&inPieces, &again}) {
      EXPECT_EQ(p->usedPixelSize, atOnce.usedPixelSize);
      EXPECT_EQ(p->width, atOnce.width);
      EXPECT_EQ(p->height, atOnce.height);
      EXPECT_EQ(p->caret.x, atOnce.caret.x);
      EXPECT_EQ(p->caret.y, atOnce.caret.y);
      EXPECT_EQ(!p->fill, !atOnce.fill);
      EXPECT_EQ(!p->outline, !atOnce.outline);
      EXPECT_TRUE(pixelsOf(p->fill) == pixelsOf(atOnce.fill)) << "the fill differs";
      EXPECT_TRUE(pixelsOf(p->outline) == pixelsOf(atOnce.outline)) << "the outline differs";
    }
  }
  // A raster finished before its pieces are done gives the same picture too.
  TextRasterRequest title;
  title.pixelSize = 76;
  title.outline = 4;
  title.wrapWidth = title.fitWidth = 440;
  title.fitHeight = 110;
  title.bestFit = true;
  std::string err;
  auto fresh = Font::load(font->path(), err);
  ASSERT_TRUE(fresh) << err;
  TextRaster cut(*fresh, "AROUND - LEVEL 7", title);
  ASSERT_TRUE(cut.step());
  TextPicture early = cut.finish();
  TextPicture whole = rasterizeText(*font, "AROUND - LEVEL 7", title);
  EXPECT_EQ(early.usedPixelSize, whole.usedPixelSize);
  EXPECT_TRUE(pixelsOf(early.fill) == pixelsOf(whole.fill));
  EXPECT_TRUE(pixelsOf(early.outline) == pixelsOf(whole.outline));
}

// The Text element under a cover: warmed a piece at a time, its string changed on the way, or shown
// before its pieces are done, it lays out exactly as a text made at once; a warmed text ends with
// nothing left to do.
TEST_F(TextRasterTest, ATextWarmedInPiecesChangedOrShownOnTheWayLaysOutAsOneMadeAtOnce) {
  ASSERT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Warmed", "components": [{"type": "RectTransform", "sizeDelta": [440, 110]},
         {"type": "Text", "text": "LEVEL 7", "fontSize": 76, "bestFit": true, "outlineWidth": 4, "color": "#2B2340"}]},
      {"name": "Shown", "components": [{"type": "RectTransform", "sizeDelta": [440, 110]},
         {"type": "Text", "text": "CHEATING - LEVEL 1", "fontSize": 76, "bestFit": true, "outlineWidth": 4}]},
      {"name": "Whole", "components": [{"type": "RectTransform", "sizeDelta": [440, 110]},
         {"type": "Text", "text": "CHEATING - LEVEL 1", "fontSize": 76, "bestFit": true, "outlineWidth": 4}]}]}]})"))
      << lastError;
  auto* canvas = get<Canvas>("UI");
  ASSERT_TRUE(canvas);
  UiDrawContext ctx{eng->renderer().device(), *canvas, Affine2{}, Color::white()};
  auto* warmed = get<Text>("Warmed");
  auto* shown = get<Text>("Shown");
  auto* whole = get<Text>("Whole");
  ASSERT_TRUE(warmed && shown && whole);
  ASSERT_TRUE(warmed->warm(ctx));
  warmed->setText("CHEATING - LEVEL 1");  // changed half way
  int pieces = 0;
  while (warmed->warm(ctx)) ASSERT_LT(++pieces, 1000) << "the warm never ends";
  EXPECT_GT(pieces, 2) << "the text was made in one go";
  ASSERT_TRUE(shown->warm(ctx));
  EXPECT_EQ(shown->appliedFontSize(), whole->appliedFontSize());  // shown on the way: made whole now
  EXPECT_EQ(shown->preferredSize().x, whole->preferredSize().x);
  EXPECT_EQ(warmed->appliedFontSize(), whole->appliedFontSize());
  EXPECT_EQ(warmed->preferredSize().x, whole->preferredSize().x);
  EXPECT_EQ(warmed->preferredSize().y, whole->preferredSize().y);
  EXPECT_LT(whole->appliedFontSize(), 76);
  // Once shown, what the next draw needs is ready: the warm finds nothing (after its tints).
  for (int i = 0; i < 4 && shown->warm(ctx); ++i) {
  }
  EXPECT_FALSE(shown->warm(ctx));
}

TEST_F(TextRasterTest, TextComponentCachesUntilSomethingShapingChanges) {
  ASSERT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Quest", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]},
         {"type": "Text", "text": "Make him smile", "fontSize": 60, "bestFit": true, "color": "#2B2340"}]}]}]})"))
      << lastError;
  auto* text = get<Text>("Quest");
  Vec2 size = text->preferredSize();
  EXPECT_GT(size.x, 100);
  EXPECT_LE(size.x, 600);
  EXPECT_FLOAT_EQ(text->appliedFontSize(), 60);
  text->setText("Make him smile, then make him laugh out loud");
  EXPECT_LT(text->appliedFontSize(), 60);  // shrank to fit the rect
  EXPECT_LE(text->preferredSize().x, 600);
  EXPECT_LE(text->preferredSize().y, 100);
}

// A line that just fits its box at the reference size stays one line on every screen, though the
// font size is rounded to whole pixels there.
TEST_F(TextRasterTest, AWrappedLineBreaksAlikeOnEveryScreen) {
  const std::string line = "Steer the glass to see what hides";
  TextRasterRequest req;
  req.pixelSize = 40;
  int width = rasterizeText(*font(), line, req).width;  // its width at scale 1, in canvas units
  for (const char* profile : {"phone", "tablet", "small", "notch"}) {
    SCOPED_TRACE(profile);
    useDevice(profile);
    ASSERT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Sub", "components": [{"type": "RectTransform", "sizeDelta": [)" + std::to_string(width + 2) + R"(, 100]},
           {"type": "Text", "text": ")" + line + R"(", "fontSize": 40, "wrap": true}]}]}]})"))
        << lastError;
    auto* text = get<Text>("Sub");
    float oneLine = text->appliedFontSize() * 1.6f;
    EXPECT_LT(text->preferredSize().y, oneLine) << "the line broke in two";
  }
}

TEST_F(TextRasterTest, AMissingFontFileIsAClearLoadError) {
  EXPECT_FALSE(build(R"({"objects": [{"name": "T", "components": [{"type": "Text", "font": "fonts/Nope.ttf"}]}]})"));
  EXPECT_NE(lastError.find("fonts/Nope.ttf"), std::string::npos) << lastError;
  std::string err;
  EXPECT_FALSE(Font::load(Assets::get().fullPath("fonts/OFL.txt"), err));  // a file that is no font
  EXPECT_NE(err.find("OFL.txt"), std::string::npos) << err;
}
