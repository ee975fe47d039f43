// Dashed outlines: cut into dashes before SDL_image draws them, so its last-dash fault never shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/svg_dashes.h"
#include "engine/render/texture2d.h"
#include "tests/engine/test_render_support.h"

using namespace engine;

namespace {

// A dashed outline whose last dash turns a corner and is cut short by the outline's end: the
// dash the rasteriser draws from points it never prepared.
std::string picture(const std::string& stroke) {
  // The opaque white ground lies under the stroke, so a missing or stray piece of dash changes
  // pixel colours that can be compared.
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="70" viewBox="0 0 120 70">)"
         R"(<rect x="0" y="0" width="120" height="70" fill="#FFFFFF"/>)" +
         stroke + "</svg>";
}
// The outline is 100 + 50 + 10 = 160 long and the pattern repeats every 60, so dashes cover 0 to
// 40, 60 to 100 and 120 to 160. The last starts 20 down the right side, at y = 30, and runs 30
// down and 10 left round the corner.
const std::string kDashed =
    picture(R"(<path d="M10,10 L110,10 L110,60 L100,60" fill="none" stroke="#2B2340" stroke-width="8" )"
            R"(stroke-linejoin="round" stroke-dasharray="40 20"/>)");
// The same dashes, written out.
const std::string kWrittenOut =
    picture(R"(<path d="M10,10 L50,10 M70,10 L110,10 M110,30 L110,60 L100,60" fill="none" stroke="#2B2340" )"
            R"(stroke-width="8" stroke-linejoin="round"/>)");

// Leaves freed heap blocks full of junk, as a busy game leaves them: the rasteriser's point
// buffer, grown into them, then holds junk where it never wrote.
void dirtyTheHeap(int round) {
  // The blocks are all held until the end, so each allocation gets memory of its own, and are then
  // freed together. They come from SDL_malloc because that is the heap SDL's own allocations use.
  std::vector<void*> blocks;
  for (int k = 0; k < 7; ++k)
    for (int copy = 0; copy < 16; ++copy) {
      // Sizes double from 1 KB to 64 KB, and the 16 copies of each grow by 96 bytes, so that
      // buffers of many sizes may land in a dirtied block.
      const size_t n = (size_t{1024} << k) + static_cast<size_t>(copy) * 96;
      if (void* p = SDL_malloc(n)) {
        // The fill byte changes with the round, so a result that depends on leftover memory is
        // unlikely to look the same each time.
        std::memset(p, 0x46 + round % 3, n);
        blocks.push_back(p);
      }
    }
  for (void* p : blocks) SDL_free(p);
}

class SvgDashesTest : public render_test::RenderTest {};

}  // namespace

TEST_F(SvgDashesTest, ADashedOutlineIsDrawnAsItsDashesWrittenOut) {
  std::string err;
  auto reference = Texture2D::fromSvg(kWrittenOut, err);
  ASSERT_TRUE(reference) << err;
  // Points into the reference texture, which stays alive through all the rounds.
  const std::uint32_t* want = reference->pixels();
  for (int round = 0; round < 8; ++round) {
    dirtyTheHeap(round);
    auto tex = Texture2D::fromSvg(kDashed, err);
    ASSERT_TRUE(tex) << err;
    // Sizes are asserted first because the loop below indexes both pixel buffers with the size of
    // tex.
    ASSERT_EQ(tex->width(), reference->width());
    ASSERT_EQ(tex->height(), reference->height());
    const std::uint32_t* got = tex->pixels();
    int differ = 0;
    for (int i = 0; i < tex->width() * tex->height(); ++i) differ += got[i] != want[i];
    EXPECT_EQ(differ, 0) << "round " << round << ": the dashed outline differs from its dashes in " << differ << " pixels";
  }
}

TEST_F(SvgDashesTest, DashesFollowThePatternItsPhaseAndTheLastDashCutShort) {
  struct Case {
    const char* what;
    std::string element;
    std::string expected;  // a part of the rewritten picture
  };
  // In the offset case the pattern is 360 long and -170 lands at 190, inside the 300 entry with
  // 170 left. That entry is drawn, then 60 are skipped, then 300 more are cut to 170 at x = 400.
  // For the rectangle, the first dash of 50 runs 40 along the top and 10 down the side; after a
  // gap of 10 the next starts at the corner (40,20).
  const Case cases[] = {
      {"a line ending inside a dash keeps that dash, cut short",
       R"(<path d="M0,0 L70,0" stroke="#000" stroke-dasharray="30 20"/>)",
       R"(<path d="M0,0 L30,0 M50,0 L70,0" stroke="#000" fill="none"/>)"},
      {"a line ending in a gap has no dash after it", R"(<line x1="0" y1="5" x2="90" y2="5" stroke="#000" stroke-dasharray="30,20"/>)",
       R"(<path d="M0,5 L30,5 M50,5 L80,5" stroke="#000" fill="none"/>)"},
      {"an odd pattern is taken twice over", R"(<path d="M0,0 L100,0" stroke="#000" stroke-dasharray="20"/>)",
       R"(d="M0,0 L20,0 M40,0 L60,0 M80,0 L100,0")"},
      {"the offset lands in the pattern and the dash there is drawn, as the rasteriser draws it",
       R"(<path d="M0,0 L400,0" stroke="#000" stroke-dasharray="60 300" stroke-dashoffset="-170"/>)",
       R"(d="M0,0 L170,0 M230,0 L400,0")"},
      {"the pattern starts over on each subpath", R"(<path d="M0,0 L40,0 M0,10 L40,10" stroke="#000" stroke-dasharray="30 20"/>)",
       R"(d="M0,0 L30,0 M0,10 L30,10")"},
      {"relative and closing commands", R"(<path d="m10,10 h40 v40 z" stroke="#000" stroke-dasharray="45 1000"/>)",
       R"(d="M10,10 L50,10 L50,15")"},
      {"a filled shape keeps its fill under its dashes",
       R"(<rect x="0" y="0" width="40" height="20" fill="#FF0000" stroke="#000" stroke-dasharray="50 10"/>)",
       R"(<rect x="0" y="0" width="40" height="20" fill="#FF0000" stroke="#000" stroke="none"/><path d="M0,0 L40,0 L40,10 M40,20 L0,20 L0,10" stroke="#000" fill="none"/>)"},
      {"a pattern of nothing draws the outline plain", R"(<path d="M0,0 L10,0" stroke="#000" stroke-dasharray="0 0"/>)",
       R"(<path d="M0,0 L10,0" stroke="#000" fill="none"/>)"},
  };
  for (const Case& c : cases) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="60">)" + c.element + "</svg>";
    int n = 0;
    const std::string out = svg::expandDashedStrokes(svg, &n);
    EXPECT_EQ(n, 1) << c.what;
    // Searching for the shared prefix catches both stroke-dasharray and stroke-dashoffset, so
    // nothing is left for the rasteriser to dash again.
    EXPECT_EQ(out.find("stroke-dash"), std::string::npos) << c.what << ": " << out;
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.what << ": " << out;
  }
}

TEST_F(SvgDashesTest, WhatItCannotCutIsLeftAsItIs) {
  // Dashes are left alone when the stroke sits in a style attribute, when they are inherited from
  // a group, or when path data, units or the document itself cannot be read. The result must then
  // equal the input character for character.
  const std::string untouched[] = {
      R"(<svg width="10" height="10"><path d="M0,0 L10,0" stroke="#000"/></svg>)",  // no dashes
      R"(<svg width="10" height="10"><path d="M0,0 L10,0" style="stroke:#000" stroke-dasharray="2 2"/></svg>)",
      R"(<svg width="10" height="10"><g stroke-dasharray="2 2"><path d="M0,0 L10,0" stroke="#000"/></g></svg>)",
      R"(<svg width="10" height="10"><path d="M0,0 L10,0 Q" stroke="#000" stroke-dasharray="2 2"/></svg>)",  // broken data
      R"(<svg width="10" height="10"><path d="M0,0 L10,0" stroke-dasharray="2mm 2mm"/></svg>)",              // units
      R"(<svg width="10" height="10"><path d="M0,0 L10,0" stroke-dasharray="2 2")",                            // cut off
  };
  for (const std::string& svg : untouched) EXPECT_EQ(svg::expandDashedStrokes(svg), svg);
  // A tiny pattern over a huge outline is drawn solid rather than as millions of dashes.
  const std::string huge = R"(<svg width="10" height="10"><path d="M0,0 L99999999,0" stroke="#000" stroke-dasharray="2 1"/></svg>)";
  // The pattern repeats every 3 units, which would make over 33 million dashes on this line.
  EXPECT_NE(svg::expandDashedStrokes(huge).find(R"(d="M0,0 L99999999,0")"), std::string::npos);
}

