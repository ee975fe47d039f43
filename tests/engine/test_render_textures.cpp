// Textures, sprites as assets, render targets and the frame as a file.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>
#include <malloc.h>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PI_ASAN 1
#endif
#endif
#if !defined(PI_ASAN) && defined(__SANITIZE_ADDRESS__)
#define PI_ASAN 1
#endif
#if PI_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#define PI_ASAN 0
#endif

#include "engine/assets/scene_loader.h"
#include "engine/core/frame_probe.h"
#include "engine/render/art_prefetch.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/resample.h"
#include "engine/time/time.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/test_render_support.h"

using namespace engine;
using namespace render_test;
using testing_support::TempDir;

namespace {

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// 40 × 20: red left half, blue right half.
const char* kTinySvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
    "<rect x='0' y='0' width='20' height='20' fill='#ff0000'/>"
    "<rect x='20' y='0' width='20' height='20' fill='#0000ff'/></svg>";

TEST(Texture2DTest, PixelsRunBottomUpAndPackAsArgbWords) {
  Texture2D t(4, 3, kRed);
  EXPECT_EQ(t.width(), 4);
  EXPECT_EQ(t.height(), 3);
  t.setPixel(1, 0, kBlue);
  t.setPixel(9, 9, kGreen);  // ignored
  EXPECT_TRUE(colorNear(t.getPixel(1, 0), kBlue));
  EXPECT_EQ(t.pixels()[0 * t.stride() + 1], Texture2D::pack(kBlue));
  EXPECT_TRUE(colorNear(t.getPixel(-5, 100), kRed));  // clamped to the top-left corner pixel
  EXPECT_EQ(Texture2D::pack8(0x11, 0x22, 0x33, 0x44), 0x44112233u);
  EXPECT_EQ(Texture2D::alphaOf(Texture2D::pack({0, 0, 0, 0.5f})), 128);
  EXPECT_TRUE(colorNear(Texture2D::unpack(0xff336699u), {0.2f, 0.4f, 0.6f, 1}, 0.002f));
  EXPECT_TRUE(t.opaque());
  t.setPixel(0, 0, Color::clear());
  t.applyRect({0, 0, 1, 1});
  EXPECT_FALSE(t.opaque());
  // Painted over opaque again, it is opaque again; an opaque rect elsewhere leaves it see-through.
  t.setPixel(0, 0, kRed);
  t.applyRect({0, 0, 1, 1});
  EXPECT_TRUE(t.opaque());
  t.setPixel(3, 2, Color::clear());
  t.applyRect({3, 2, 1, 1});
  t.applyRect({0, 0, 2, 2});
  EXPECT_FALSE(t.opaque());
  // A see-through pixel anywhere in a rect of many rows counts, in its first row or its last.
  for (int y : {0, 2}) {
    Texture2D u(4, 3, kRed);
    EXPECT_TRUE(u.opaque());
    u.setPixel(2, y, Color::clear());
    u.applyRect({0, 0, 4, 3});
    EXPECT_FALSE(u.opaque()) << "row " << y;
  }
}

TEST(Texture2DTest, ChangeHistoryGivesTheUnionOfAppliedRects) {
  Texture2D t(100, 100);
  std::uint64_t r0 = t.revision();
  t.applyRect({10, 10, 5, 5});
  t.applyRect({-20, 50, 40, 200});  // clamped to {0, 50, 20, 50}
  IntRect changed;
  ASSERT_TRUE(t.changedSince(r0, changed));
  EXPECT_EQ(changed, (IntRect{0, 10, 20, 90}));
  ASSERT_TRUE(t.changedSince(t.revision(), changed));
  EXPECT_TRUE(changed.empty());
  for (int i = 0; i < 40; ++i) t.applyRect({0, 0, 1, 1});
  EXPECT_FALSE(t.changedSince(r0, changed));  // history gone: everything counts as changed
  t.applyRect({200, 200, 5, 5});              // fully outside: no change at all
  EXPECT_TRUE(t.changedSince(t.revision(), changed));
}

TEST(ResampleTest, AveragesAreasOnPremultipliedAlpha) {
  // Columns: red, blue, half-transparent green (premultiplied: it must not darken its neighbour), clear.
  Texture2D src(4, 2);
  for (int y = 0; y < 2; ++y) {
    src.setPixel(0, y, kRed);
    src.setPixel(1, y, kBlue);
    src.setPixel(2, y, {0, 1, 0, 0.5f});
    src.setPixel(3, y, Color::clear());
  }
  auto sprite = Sprite::create(std::shared_ptr<Texture2D>(&src, [](Texture2D*) {}));
  EXPECT_EQ(sprite->resampled(4, 2), nullptr);  // same size: nothing to do
  EXPECT_EQ(sprite->resampled(9, 2), nullptr);  // beyond twice the size
  Texture2D* half = sprite->resampled(2, 1);
  ASSERT_NE(half, nullptr);
  ASSERT_EQ(half->width(), 2);
  Color left = half->getPixel(0, 0), right = half->getPixel(1, 0);
  EXPECT_TRUE(colorNear(left, {0.5f, 0, 0.5f, 1}, 0.01f));
  EXPECT_NEAR(left.a, 1, 0.01f);
  EXPECT_TRUE(colorNear(right, {0, 1, 0, 1}, 0.01f));  // the clear pixel adds no black
  EXPECT_NEAR(right.a, 0.25f, 0.01f);
  EXPECT_EQ(sprite->resampled(2, 1), half);  // kept while nothing changes

  // The picture changes: the stale copy is not handed out; a steady request rebuilds it.
  src.setPixel(0, 0, kBlue);
  src.setPixel(0, 1, kBlue);
  src.apply();
  Time::state().frame += 100;
  EXPECT_EQ(sprite->resampled(2, 1), nullptr);
  Texture2D* again = sprite->resampled(2, 1);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(colorNear(again->getPixel(0, 0), kBlue, 0.01f));
  Time::reset();
}

TEST(ResampleTest, APaintedRectangleShowsInTheCopyAtOnceAsAWholeResampleWouldShowIt) {
  // A picture erased a little each frame keeps one shown copy: only what depends on the painted
  // pixels is resampled again, and the copy must equal one resampled whole from the new pixels.
  struct Case {
    const char* what;
    int w, h;        // the copy's size (the picture is 300 × 200)
    IntRect paint;   // texture pixels, bottom-left origin
  };
  const Case cases[] = {
      {"shrunk, middle", 288, 192, {120, 80, 30, 25}},
      {"shrunk, at the corner", 288, 192, {0, 180, 17, 20}},
      {"enlarged, at the right edge", 450, 300, {280, 10, 20, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tex = std::make_shared<Texture2D>(300, 200);
    std::uint32_t seed = 99;
    auto speckle = [&](IntRect r) {
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          seed = seed * 1664525u + 1013904223u;
          tex->pixels()[y * tex->stride() + x] = (seed & 1 ? 0xff000000u : 0x80000000u) | (seed >> 8);
        }
    };
    speckle({0, 0, 300, 200});
    tex->apply();
    auto sprite = Sprite::create(tex);
    Texture2D* copy = sprite->resampled(c.w, c.h);
    ASSERT_NE(copy, nullptr);
    for (int frame = 0; frame < 3; ++frame) {  // every frame, as a stroke does
      IntRect r{c.paint.x, c.paint.y + frame, c.paint.w, c.paint.h - frame};
      speckle(r);
      tex->applyRect(r);
      ASSERT_EQ(sprite->resampled(c.w, c.h), copy) << "frame " << frame;
    }
    Texture2D whole(c.w, c.h);
    resampleArea(*tex, {0, 0, 300, 200}, whole);
    EXPECT_EQ(0, std::memcmp(copy->pixels(), whole.pixels(), size_t(c.w) * c.h * 4));
  }
}

TEST_F(RenderTest, ApplyRectUploadsOnlyThatRect) {
  // 100 × 100 px red picture at the origin, at the screen's own 96 px per unit so it is drawn
  // pixel for pixel from its SDL texture, which exists before the writes.
  auto tex = std::make_shared<Texture2D>(100, 100, kRed);
  addSprite("picture", {0, 0, 0}, Sprite::create(tex, {}, {0, 0}, 96));
  ASSERT_NE(tex->sdlTexture(), nullptr);
  draw();
  // Blue into the bottom-left quarter (inside the applied rect), green into the top-right (outside).
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) tex->setPixel(x, y, kBlue);
  for (int y = 50; y < 100; ++y)
    for (int x = 50; x < 100; ++x) tex->setPixel(x, y, kGreen);
  tex->applyRect({0, 0, 50, 50});
  draw();
  EXPECT_TRUE(colorNear(at({0.25f, 0.25f}), kBlue));  // row 0 is the bottom
  EXPECT_TRUE(colorNear(at({0.75f, 0.75f}), kRed));   // not sent yet
  EXPECT_TRUE(colorNear(at({0.25f, 0.75f}), kRed));
  tex->apply();
  draw();
  EXPECT_TRUE(colorNear(at({0.75f, 0.75f}), kGreen));
}

// A picture painted a little each frame (an erased one) is drawn again only where the paint
// lands, whether it is shown through its screen-size copy or one to one, under a half-clear
// sprite that overlaps it; each cached frame must equal the same frame drawn whole.
TEST_F(RenderTest, APaintedPictureIsDrawnAgainOnlyWhereItChanged) {
  struct Case {
    const char* what;
    float ppu;       // 100: drawn through its shown copy; 96 (the screen's): one to one
    IntRect paint;   // texture pixels, bottom-left origin, moved a few pixels each frame
  };
  const Case cases[] = {
      {"shown copy, middle", 100, {100, 80, 24, 20}},
      {"shown copy, at the right edge", 100, {280, 0, 20, 30}},
      {"one to one, middle", 96, {100, 80, 24, 20}},
      {"one to one, at the top edge", 96, {0, 185, 40, 15}},
  };
  Renderer& r = eng->renderer();
  r.setVerifyFrameCache(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tex = std::make_shared<Texture2D>(300, 200, kRed);
    GameObject* root = world().createObject("case");
    addSprite("picture", {0, 0, 0}, Sprite::create(tex, {}, {0.5f, 0.5f}, c.ppu), root);
    auto* over = addSprite("over", {1.2f, 0.3f, -1}, solidSprite(60, 60, {0, 0, 1, 0.5f}), root);
    over->sortingOrder = 1;
    draw();
    draw();
    for (int frame = 0; frame < 6; ++frame) {
      IntRect p{c.paint.x + 3 * frame, c.paint.y, c.paint.w, c.paint.h};
      for (int y = p.y; y < p.y + p.h; ++y)
        for (int x = p.x; x < p.x + p.w; ++x) tex->setPixel(x, y, frame % 2 ? kGreen : Color{0, 0, 0, 0});
      tex->applyRect(p);
      draw();
      EXPECT_EQ(r.cacheMismatches(), 0) << "frame " << frame;
      if (frame == 0) continue;  // the first clear pixels turn the opaque picture into a blended one: drawn whole once
      EXPECT_GT(r.lastRedrawnShare(), 0) << "frame " << frame;
      EXPECT_LT(r.lastRedrawnShare(), 0.005) << "frame " << frame << ": only the painted part is drawn again";
    }
    world().destroy(root);
    world().endOfFrame();
  }
}

TEST(RenderContextTest, TheChangedRectangleOfATextureIsKnownWhileItsRecentChangesAre) {
  // Stamps alone, no SDL call: any distinct pointer stands for a texture.
  static int a, b;
  SDL_Texture* t = reinterpret_cast<SDL_Texture*>(&a);
  SDL_Texture* other = reinterpret_cast<SDL_Texture*>(&b);
  SDL_Rect out;
  RenderContext::touchTexture(t);  // made: all of it
  const std::uint64_t made = RenderContext::textureStamp(t);
  RenderContext::touchTexture(t, SDL_Rect{10, 10, 5, 5});
  RenderContext::touchTexture(other, SDL_Rect{0, 0, 100, 100});  // another texture's change is not this one's
  RenderContext::touchTexture(t, SDL_Rect{20, 12, 4, 2});
  const std::uint64_t painted = RenderContext::textureStamp(t);
  ASSERT_TRUE(RenderContext::changedBetween(t, made, painted, out));
  EXPECT_EQ(out.x, 10);
  EXPECT_EQ(out.y, 10);
  EXPECT_EQ(out.w, 14);
  EXPECT_EQ(out.h, 5);
  ASSERT_TRUE(RenderContext::changedBetween(t, painted, painted, out));
  EXPECT_EQ(out.w, 0) << "nothing changed since";
  EXPECT_FALSE(RenderContext::changedBetween(t, made - 1, painted, out)) << "the making changed everything";
  EXPECT_FALSE(RenderContext::changedBetween(t, 0, painted, out)) << "never seen: everything";
  RenderContext::touchTexture(t);
  EXPECT_FALSE(RenderContext::changedBetween(t, painted, RenderContext::textureStamp(t), out));
  // Many small changes: the oldest are forgotten, and what spans them is unknown.
  const std::uint64_t since = RenderContext::textureStamp(t);
  for (int i = 0; i < 40; ++i) RenderContext::touchTexture(t, SDL_Rect{i, 0, 1, 1});
  EXPECT_FALSE(RenderContext::changedBetween(t, since, RenderContext::textureStamp(t), out));
  const std::uint64_t recent = RenderContext::textureStamp(t);
  RenderContext::touchTexture(t, SDL_Rect{3, 4, 1, 1});
  ASSERT_TRUE(RenderContext::changedBetween(t, recent, RenderContext::textureStamp(t), out));
  EXPECT_EQ(out.x, 3);
  EXPECT_EQ(out.w, 1);
}

TEST_F(RenderTest, TexturesSurviveARendererSwap) {
  auto tex = std::make_shared<Texture2D>(100, 100, kRed);
  auto sprite = Sprite::create(tex);
  addSprite("a", {0, 0, 0}, sprite);
  draw();
  ASSERT_NE(tex->sdlTexture(), nullptr);
  start(EngineConfig{});  // a new renderer: the old SDL texture is gone
  addSprite("b", {0, 0, 0}, sprite);
  draw();
  EXPECT_TRUE(colorNear(at({0, 0}), kRed));
}

namespace {
// Resident memory of this process, in bytes (Linux; 0 elsewhere).
size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}
}  // namespace

// Bytes of the heap handed out and not freed yet (memory a sanitizer holds back after a free
// is not counted).
size_t heapInUse() {
#if PI_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

// A texture kept for the next picture of its size holds no memory while it waits: a switch that
// keeps the level left's background for the next one peaks no higher than one that destroys it.
TEST_F(RenderTest, ATextureKeptForTheNextPictureGivesItsMemoryBackMeanwhile) {
  if (residentBytes() == 0) GTEST_SKIP() << "no /proc/self/statm here";
  constexpr int kW = 1600, kH = 1600;  // 10 MB
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1600' height='1600'>"
                          "<rect width='1600' height='1600' fill='#0000ff'/></svg>";
  std::string why;
  auto coming = Texture2D::fromSvg(svg, why);
  ASSERT_TRUE(coming) << why;
  ArtPrefetch::get().drawAhead(*coming, kW);  // a picture of that size on its way: kept
  // Vector art: once drawn and sent, its only copy is its SDL texture.
  auto red = Texture2D::fromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='1600' height='1600'>"
                                "<rect width='1600' height='1600' fill='#ff0000'/></svg>",
                                why);
  ASSERT_TRUE(red) << why;
  GameObject* go = world().createObject("picture");
  go->addComponent<SpriteRenderer>()->setSprite(Sprite::create(red, {}, {0.5f, 0.5f}, 96));  // one to one
  draw();
  draw();
  const size_t shown = residentBytes();
  world().destroy(go);
  world().endOfFrame();
  red.reset();
  draw();  // the frame's draws are done with it: it is retired now
  ASSERT_EQ(RenderContext::retiredBytes(), static_cast<size_t>(kW) * kH * 4);
  EXPECT_TRUE(RenderContext::releaseRetiredPages());  // what a frame of the switch does
  EXPECT_FALSE(RenderContext::releaseRetiredPages()) << "given back once";
  const size_t kept = residentBytes();
  EXPECT_LT(kept + static_cast<size_t>(kW) * kH * 3, shown) << "kept: " << kept << " bytes, shown: " << shown;
  ArtPrefetch::get().clear();
}

// A large picture let go while a picture of its size is on its way hands its SDL texture to the
// next picture of that size (SDL need not make and clear a new one): the new picture shows,
// whole, and the frame cache draws it again; one nobody takes goes once the art worker has
// nothing left to send, and with its renderer.
TEST_F(RenderTest, ATextureLetGoServesTheNextPictureOfItsSizeAndShowsThatPicture) {
  Renderer& r = eng->renderer();
  r.setVerifyFrameCache(true);
  constexpr int kW = 600, kH = 500;  // 1.2 MB: worth keeping; drawn one to one at 96 px a unit
  const size_t bytes = static_cast<size_t>(kW) * kH * 4;
  ASSERT_GE(bytes, RenderContext::kRetireAtLeast);
  auto show = [&](std::shared_ptr<Texture2D> tex) {
    GameObject* go = world().createObject("picture");
    go->addComponent<SpriteRenderer>()->setSprite(Sprite::create(std::move(tex), {}, {0.5f, 0.5f}, 96));
    draw();
    draw();
    return go;
  };
  auto letGo = [&](GameObject* go, std::shared_ptr<Texture2D>& tex) {
    world().destroy(go);
    world().endOfFrame();
    tex.reset();
  };
  // A picture of that size on its way (the worker draws it): textures of its size are kept.
  const std::string comingSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='500'>"
                                "<rect width='600' height='500' fill='#ffffff'/></svg>";
  std::string why;
  auto coming = Texture2D::fromSvg(comingSvg, why);
  ASSERT_TRUE(coming) << why;
  ArtPrefetch::get().drawAhead(*coming, kW);
  // Another size is not kept: destroyed at once, as always.
  auto other = std::make_shared<Texture2D>(kW + 100, kH, kRed);
  letGo(show(other), other);
  EXPECT_EQ(RenderContext::retiredBytes(), 0u);
  auto red = std::make_shared<Texture2D>(kW, kH, kRed);
  GameObject* first = show(red);
  SDL_Texture* sdl = red->sdlTexture();
  ASSERT_TRUE(colorNear(at({0, 0}), kRed));
  letGo(first, red);
  EXPECT_EQ(RenderContext::retiredBytes(), bytes);

  struct Case {
    const char* what;
    std::function<std::shared_ptr<Texture2D>()> make;
    Color want;
  };
  const std::string blueSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='500'>"
                              "<rect width='600' height='500' fill='#0000ff'/></svg>";
  const std::string greenSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='500'>"
                               "<rect width='600' height='500' fill='#00ff00'/></svg>";
  const Case cases[] = {
      {"pixels made by code", [&] { return std::make_shared<Texture2D>(kW, kH, kBlue); }, kBlue},
      {"vector art drawn when first shown", [&] { std::string err; return Texture2D::fromSvg(greenSvg, err); }, kGreen},
      {"a worker's drawing sent in bands, shown after its first band",
       [&] {
         auto t = Texture2D::drawSvg(std::make_shared<const std::string>(blueSvg), kW);
         EXPECT_FALSE(t->uploadPart(kW * 4 * 10)) << "ten rows of five hundred";
         return t;
       },
       kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tex = c.make();
    ASSERT_TRUE(tex);
    GameObject* go = show(tex);
    EXPECT_EQ(tex->sdlTexture(), sdl) << "the texture let go was taken";
    EXPECT_EQ(RenderContext::retiredBytes(), 0u);
    for (Vec2 p : {Vec2{0, 0}, Vec2{-3, 2.5f}, Vec2{3, -2.5f}, Vec2{-3, -2.5f}})
      EXPECT_TRUE(colorNear(at(p), c.want)) << "at " << p.x << ", " << p.y;
    EXPECT_EQ(r.cacheMismatches(), 0);
    letGo(go, tex);
    EXPECT_EQ(RenderContext::retiredBytes(), bytes);
  }
  // Once the worker's pictures are all sent, what nobody took goes, one a frame.
  ArtPrefetch::get().finish();
  ASSERT_EQ(ArtPrefetch::get().pending(), 0u);
  eng->step();
  EXPECT_EQ(RenderContext::retiredBytes(), 0u);

  // Small pictures are destroyed at once; a new renderer ends those retired on the old one.
  auto next = Texture2D::fromSvg(comingSvg, why);
  ArtPrefetch::get().drawAhead(*next, kW);
  auto small = std::make_shared<Texture2D>(100, 100, kRed);
  letGo(show(small), small);
  EXPECT_EQ(RenderContext::retiredBytes(), 0u);
  auto large = std::make_shared<Texture2D>(kW, kH, kRed);
  letGo(show(large), large);
  ASSERT_EQ(RenderContext::retiredBytes(), bytes);
  start(EngineConfig{});
  EXPECT_EQ(RenderContext::retiredBytes(), 0u);
  auto again = std::make_shared<Texture2D>(kW, kH, kBlue);
  show(again);
  EXPECT_TRUE(colorNear(at({0, 0}), kBlue));
  ArtPrefetch::get().clear();
}

// A large picture let go (no picture of its size on its way) is freed in a frame after the one
// that let it go, not in it: meanwhile what took its place shows, and once the next frames' pump
// has freed it its memory is back.
TEST_F(RenderTest, APictureLetGoIsFreedByTheNextFramesAndNeverShownAgain) {
  eng->renderer().setVerifyFrameCache(true);
  ArtPrefetch& prefetch = ArtPrefetch::get();
  prefetch.clear();
  RenderContext::freeAllLetGo();
  constexpr int kW = 1600, kH = 1600;  // 10 MB
  const size_t bytes = static_cast<size_t>(kW) * kH * 4;
  std::string why;
  auto red = Texture2D::fromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='1600' height='1600'>"
                                "<rect width='1600' height='1600' fill='#ff0000'/></svg>",
                                why);
  ASSERT_TRUE(red) << why;
  GameObject* go = world().createObject("picture");
  go->addComponent<SpriteRenderer>()->setSprite(Sprite::create(red, {}, {0.5f, 0.5f}, 96));  // one to one
  draw();
  draw();
  ASSERT_TRUE(colorNear(at({0, 0}), kRed));
  const size_t shown = heapInUse();
  // Let go; a smaller blue picture takes its place in the same frame.
  world().destroy(go);
  world().endOfFrame();
  red.reset();
  addSprite("blue", {0, 0, 0}, solidSprite(300, 300, kBlue));
  EXPECT_GE(RenderContext::letGoBytes(), bytes) << "the frame that let it go does not free it";
  prefetch.pump();  // that frame's pump: nothing of its own frame
  EXPECT_GE(RenderContext::letGoBytes(), bytes);
  draw();
  EXPECT_TRUE(colorNear(at({0, 0}), kBlue));
  EXPECT_TRUE(colorNear(at({2.5f, 0}), kBlack)) << "the red picture is not shown once let go";
  EXPECT_GT(heapInUse() + bytes / 4, shown) << "still held";
  prefetch.pump();  // the next frame frees it
  EXPECT_EQ(RenderContext::letGoCount(), 0u);
  draw();
  EXPECT_TRUE(colorNear(at({0, 0}), kBlue));
  EXPECT_TRUE(colorNear(at({2.5f, 0}), kBlack));
  const size_t freed = heapInUse();
  EXPECT_LT(freed + bytes * 3 / 4, shown) << "in use: " << freed << " bytes, shown: " << shown;
}

// Freeing is paced: a frame frees what fits in its share and at least one thing, the rest the
// frames after, oldest first; nothing the pump's own frame let go. A renderer going frees all.
TEST_F(RenderTest, WhatALevelLetGoIsFreedAFewAFrame) {
  RenderContext::freeAllLetGo();
  auto pictureOf = [](int side) { return std::make_shared<Texture2D>(side, side, kRed); };
  std::vector<std::weak_ptr<void>> watch;
  for (int i = 0; i < 5; ++i) {
    auto memory = std::make_shared<std::vector<std::uint32_t>>(256 * 256);
    watch.push_back(memory);
    RenderContext::freeLater(std::move(memory), 256 * 256 * 4);
  }
  auto small = std::make_shared<int>(1);
  std::weak_ptr<void> smallSeen = small;
  RenderContext::freeLater(std::move(small), 4);
  EXPECT_TRUE(smallSeen.expired()) << "small memory is freed at once";
  auto big = pictureOf(600);
  ASSERT_NE(big->sdlTexture(), nullptr);
  big.reset();  // a 1.4 MB texture, no picture of its size on its way: destroyed later
  EXPECT_EQ(RenderContext::letGoCount(), 7u) << "five buffers, the picture's pixels and its SDL texture";
  const auto now = std::chrono::steady_clock::now();
  EXPECT_FALSE(RenderContext::freeLetGo(now));  // their own frame: none
  EXPECT_EQ(RenderContext::letGoCount(), 7u);
  EXPECT_TRUE(RenderContext::freeLetGo(now)) << "no time left: one only, the rest still waits";
  EXPECT_TRUE(watch[0].expired());
  EXPECT_FALSE(watch[1].expired());
  EXPECT_EQ(RenderContext::letGoCount(), 6u);
  EXPECT_FALSE(RenderContext::freeLetGo(now + std::chrono::seconds(10))) << "time enough: all";
  EXPECT_EQ(RenderContext::letGoCount(), 0u);
  for (auto& w : watch) EXPECT_TRUE(w.expired());
  // A renderer going frees what waits (its textures with it).
  auto more = std::make_shared<std::vector<std::uint32_t>>(256 * 256);
  std::weak_ptr<void> moreSeen = more;
  RenderContext::freeLater(std::move(more), 256 * 256 * 4);
  auto another = pictureOf(600);
  ASSERT_NE(another->sdlTexture(), nullptr);
  another.reset();
  start(EngineConfig{});
  EXPECT_TRUE(moreSeen.expired());
  EXPECT_EQ(RenderContext::letGoCount(), 0u);
}

// The pump sends as many bytes a frame as the host sent in about kPumpMs lately: fewer on a slow
// host, more on a fast one, within bounds, and one slowed send does not halve the next frame's.
TEST(ArtPrefetchPace, ThePumpsBandFollowsTheMeasuredSpeed) {
  ArtPrefetch& prefetch = ArtPrefetch::get();
  prefetch.forgetRates();
  EXPECT_EQ(prefetch.pumpBytes(), ArtPrefetch::kPumpFirstBytes);
  struct Case {
    const char* what;
    std::vector<std::pair<size_t, double>> sends;  // bytes, ms
    size_t want;
  };
  const size_t mb = 1u << 20;
  const std::vector<Case> cases = {
      {"slow host: 1 MB in 4 ms", {{mb, 4}, {mb, 4}, {mb, 4}}, static_cast<size_t>(mb / 4.0 * ArtPrefetch::kPumpMs)},
      {"quiet host: 3 MB in 1.5 ms", {{3 * mb, 1.5}, {3 * mb, 1.5}}, ArtPrefetch::kPumpBytes},
      {"very slow host", {{mb, 40}}, ArtPrefetch::kPumpLeastBytes},
      {"one slowed send among quick ones", {{mb, 1}, {mb, 1}, {mb, 9}, {mb, 1}, {mb, 1}}, static_cast<size_t>(mb * ArtPrefetch::kPumpMs)},
      {"tiny sends teach nothing", {{1000, 5}, {2000, 9}}, ArtPrefetch::kPumpFirstBytes},
      {"the last eight count", {{mb, 40}, {mb, 40}, {mb, 40}, {mb, 40}, {mb, 2}, {mb, 2}, {mb, 2}, {mb, 2}, {mb, 2}, {mb, 2}, {mb, 2}, {mb, 2}},
       static_cast<size_t>(mb / 2.0 * ArtPrefetch::kPumpMs)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefetch.forgetRates();
    for (auto [bytes, ms] : c.sends) prefetch.learnRate(bytes, ms);
    EXPECT_NEAR(static_cast<double>(prefetch.pumpBytes()), static_cast<double>(c.want), 1024.0);
  }
  prefetch.forgetRates();
}

// A full-screen picture sent in many small bands (a slow host) is all there when it shows, every
// band in its place; the frame that built the level sends nothing.
TEST_F(RenderTest, APictureSentInSmallBandsIsWhole) {
  TempDir dir;
  // Ten horizontal stripes, red and blue by turns, over 1080 x 1920.
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1080' height='1920'>";
  for (int i = 0; i < 10; ++i)
    svg += "<rect x='0' y='" + std::to_string(i * 192) + "' width='1080' height='192' fill='" + (i % 2 ? "#0000ff" : "#ff0000") + "'/>";
  svg += "</svg>";
  writeFile(dir.file("stripes.svg"), svg);
  const float ppu = Camera::currentView().pixelsPerUnit();  // shown one to one
  writeFile(dir.file("S.json"), R"({"objects": [{"name": "bg", "components": [{"type": "SpriteRenderer",
      "sprite": {"path": "stripes.svg", "pixelsPerUnit": )" + std::to_string(static_cast<int>(ppu)) + "}}]}]}");
  const std::string before = Assets::get().contentDir();
  Assets::get().setContentDir(dir.path());
  Assets::get().clearCache();
  ArtPrefetch& prefetch = ArtPrefetch::get();
  ASSERT_TRUE(SceneLoader::instantiate("S", world(), nullptr).ok());
  prefetch.prepare("S", ppu);
  ASSERT_EQ(prefetch.requested(), 1u);
  RenderContext::freeAllLetGo();
  // The worker's drawing done: the frame that built the level still sends none of it.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  prefetch.pump(100u << 10);
  EXPECT_FALSE(prefetch.sentThisFrame());
  EXPECT_EQ(prefetch.pending(), 1u);
  for (int i = 0; i < 500 && !prefetch.sentThisFrame(); ++i) {
    prefetch.pump(100u << 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(prefetch.sentThisFrame());
  int frames = 1;
  while (prefetch.pending() > 0 && frames < 1000) {
    prefetch.pump(100u << 10);  // about 100 KB a frame: two dozen rows
    ++frames;
  }
  EXPECT_EQ(prefetch.pending(), 0u);
  EXPECT_GT(frames, 50) << "sent in small bands";
  draw();
  const CameraView v = Camera::currentView();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    // The middle of stripe i, from the top of the picture (centred on the camera).
    const float y = (960.0f - (static_cast<float>(i) * 192 + 96)) / ppu;
    EXPECT_TRUE(colorNear(at({0, v.center.y + y}), i % 2 ? kBlue : kRed));
  }
  world().clear();
  Assets::get().setContentDir(before);
  Assets::get().clearCache();
}


TEST(SvgTest, TinySvgLoadsAtItsSizeAndScale) {
  TempDir dir;
  writeFile(dir.file("tiny.svg"), kTinySvg);
  std::string err;
  auto t = Texture2D::load(dir.file("tiny.svg"), err);
  ASSERT_TRUE(t) << err;
  EXPECT_EQ(t->width(), 40);
  EXPECT_EQ(t->height(), 20);
  EXPECT_TRUE(colorNear(t->getPixel(5, 10), kRed));
  EXPECT_TRUE(colorNear(t->getPixel(35, 10), kBlue));
  auto big = Texture2D::load(dir.file("tiny.svg"), err, 2);
  ASSERT_TRUE(big) << err;
  EXPECT_EQ(big->width(), 80);
  EXPECT_EQ(big->height(), 40);

  writeFile(dir.file("broken.svg"), "<svg this is not");
  err.clear();
  EXPECT_FALSE(Texture2D::load(dir.file("broken.svg"), err));
  EXPECT_NE(err.find("broken.svg"), std::string::npos) << err;
  writeFile(dir.file("sizeless.svg"), "<svg xmlns='http://www.w3.org/2000/svg'><rect width='5' height='5'/></svg>");
  err.clear();
  EXPECT_FALSE(Texture2D::load(dir.file("sizeless.svg"), err));
  EXPECT_NE(err.find("size"), std::string::npos) << err;
  writeFile(dir.file("boxed.svg"), "<svg\nviewBox='0 0 30 10'><rect width='30' height='10' fill='red'/></svg>");
  auto boxed = Texture2D::load(dir.file("boxed.svg"), err);
  ASSERT_TRUE(boxed) << err;
  EXPECT_EQ(boxed->width(), 30);
  err.clear();
  EXPECT_FALSE(Texture2D::load(dir.file("missing.png"), err));
  EXPECT_NE(err.find("missing.png"), std::string::npos) << err;
}

TEST(SvgTest, TheRootTagGivesTheSize) {
  struct Case {
    const char* tag;
    bool known;
    float w, h;
  };
  const Case cases[] = {
      {"<svg width='40' height='20'>", true, 40, 20},
      {"<svg xmlns='http://www.w3.org/2000/svg' width=\"12.5px\" height=\"3\" viewBox='0 0 9 9'>", true, 12.5f, 3},
      {"<svg\nviewBox='0 0 30 10'>", true, 30, 10},
      {"<svg viewBox=\"0,0,30,10\">", true, 30, 10},
      {"<svg width='100%' height='50%' viewBox='0 0 30 10'>", false, 0, 0},  // left to the rasteriser
      {"<svg width='40'>", false, 0, 0},
      {"<svg stroke-width='4' viewBox='0 0 8 6'>", true, 8, 6},  // stroke-width is not width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    float w = 0, h = 0;
    EXPECT_EQ(Texture2D::svgSize(std::string(c.tag) + "</svg>", w, h), c.known);
    if (c.known) {
      EXPECT_FLOAT_EQ(w, c.w);
      EXPECT_FLOAT_EQ(h, c.h);
    }
  }
}

TEST(SvgTest, ALoadedPictureDrawsItsPixelsWhenNeededAtTheSizeItAnnounced) {
  TempDir dir;
  // Odd sizes, so that the rounding of every scale shows.
  writeFile(dir.file("odd.svg"),
            "<svg xmlns='http://www.w3.org/2000/svg' width='37.4' height='23'>"
            "<rect width='37.4' height='23' fill='#00ff00'/><rect width='10' height='23' fill='#ff0000'/></svg>");
  for (float scale : {1.0f, 0.96f, 1.2f, 0.5f, 2.0f, 0.333f}) {
    SCOPED_TRACE(scale);
    std::string err;
    auto t = Texture2D::load(dir.file("odd.svg"), err, scale);
    ASSERT_TRUE(t) << err;
    EXPECT_FALSE(t->holdsPixels());  // nothing drawn yet
    int w = t->width(), h = t->height();
    EXPECT_TRUE(colorNear(t->getPixel(w - 2, h / 2), kGreen));  // drawn now, at the size it said
    EXPECT_TRUE(colorNear(t->getPixel(1, h / 2), kRed));
    // What the rasteriser itself makes at that scale has the same size.
    std::ifstream in(dir.file("odd.svg"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* natural = IMG_LoadSizedSVG_RW(rw, 0, 0);
    ASSERT_TRUE(natural);
    int askW = scale == 1.0f ? 0 : static_cast<int>(std::lround(natural->w * scale));
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, askW, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(w, s->w);
    EXPECT_EQ(h, s->h);
    SDL_FreeSurface(s);
    SDL_FreeSurface(natural);
    SDL_RWclose(rw);
  }
}

TEST_F(RenderTest, ADrawnPictureLetsItsPixelsGoAndGetsThemBackWhenRead) {
  TempDir dir;
  writeFile(dir.file("tiny.svg"), kTinySvg);
  std::string err;
  auto drawn = Texture2D::load(dir.file("tiny.svg"), err);
  auto read = Texture2D::load(dir.file("tiny.svg"), err);
  ASSERT_TRUE(drawn && read) << err;
  const std::uint32_t* first = read->pixels();  // read at once: kept
  ASSERT_NE(drawn->sdlTexture(), nullptr);
  EXPECT_FALSE(drawn->holdsPixels());  // the SDL texture holds the one copy
  EXPECT_TRUE(drawn->opaque());        // what it knew of its pixels stays known
  ASSERT_NE(read->sdlTexture(), nullptr);
  EXPECT_TRUE(read->holdsPixels());
  // Asked again, the pixels come back the same, and stay.
  EXPECT_EQ(std::memcmp(drawn->pixels(), first, 40 * 20 * 4), 0);
  EXPECT_TRUE(drawn->holdsPixels());
  // A new renderer remakes the SDL texture from them.
  auto sprite = Sprite::create(drawn);
  start(EngineConfig{});
  addSprite("s", {0, 0, 0}, sprite);
  draw();
  EXPECT_TRUE(colorNear(at({-0.1f, 0}), kRed));
  EXPECT_TRUE(colorNear(at({0.1f, 0}), kBlue));
}

// Pictures not drawn for a few showings (levels) let their SDL copies go, and show as before when
// drawn again: a file's picture drawn again from the file, a painted one uploaded from its painted
// pixels (not the file's), a render target never let go, a picture still shown kept.
TEST_F(RenderTest, PicturesNotShownLetTheirSdlCopiesGoAndShowTheSameAgain) {
  TempDir dir;
  writeFile(dir.file("tiny.svg"), kTinySvg);
  std::string err;
  auto file = Texture2D::load(dir.file("tiny.svg"), err);
  auto painted = Texture2D::load(dir.file("tiny.svg"), err);
  ASSERT_TRUE(file && painted) << err;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) painted->setPixel(x, y, kGreen);  // its red half painted green
  painted->apply();
  auto kept = std::make_shared<Texture2D>(40, 20, kBlue);
  RenderTexture target(40, 20);
  ASSERT_TRUE(target.clear(kRed));
  SpriteRenderer* a = addSprite("file", {-2, 0, 0}, Sprite::create(file));
  SpriteRenderer* b = addSprite("painted", {0, 0, 0}, Sprite::create(painted));
  SpriteRenderer* c = addSprite("target", {2, 0, 0}, Sprite::create(target.texture()));
  auto keptSprite = Sprite::create(kept);
  addSprite("kept", {0, 2, 0}, keptSprite);
  draw();
  auto shown = [&] {
    return std::vector<Color>{at({-2.1f, 0}), at({-1.9f, 0}), at({-0.1f, 0}), at({0.1f, 0}), at({1.9f, 0}), at({2.1f, 0}), at({0, 2})};
  };
  const std::vector<Color> before = shown();
  EXPECT_TRUE(colorNear(before[2], kGreen));
  EXPECT_TRUE(colorNear(before[3], kBlue));
  for (SpriteRenderer* r : {a, b, c}) r->gameObject()->setActive(false);
  // Two showings go by with only "kept" drawn: nothing goes yet; at the third the hidden ones do.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Texture2D::releaseUnshown(2, 0), 0u);
    draw();
  }
  EXPECT_GT(Texture2D::releaseUnshown(2, 0), 0u);
  EXPECT_EQ(file->memoryBytes(), 0u) << "neither pixels nor an SDL copy";
  EXPECT_EQ(painted->memoryBytes(), 40u * 20 * 4) << "its painted pixels only";
  EXPECT_GT(target.texture()->memoryBytes(), 40u * 20 * 4) << "a render target keeps its SDL texture";
  // The picture drawn for "kept" (its screen-size copy, if it has one) was drawn in the last showings.
  const Texture2D* keptShown = keptSprite->cachedResample() ? keptSprite->cachedResample() : kept.get();
  EXPECT_GT(keptShown->memoryBytes(), static_cast<size_t>(keptShown->width()) * keptShown->height() * 4);
  for (SpriteRenderer* r : {a, b, c}) r->gameObject()->setActive(true);
  draw();
  const std::vector<Color> after = shown();
  for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(colorNear(after[i], before[i])) << "point " << i;
}

// A tall picture drawn at a width rounded to whole pixels comes out a few rows off the height it
// is shown at (a drawing keeps the art's aspect). That drawing is the one for that size: taken
// from the worker, and kept, not drawn again on the main thread every few frames.
TEST_F(RenderTest, ATallPictureDrawnForItsSizeIsTakenAndKept) {
  TempDir dir;
  writeFile(dir.file("tall.svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='260' height='900'>"
                                  "<rect width='260' height='900' fill='#ff0000'/></svg>");
  std::string err;
  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "drawn by the worker" : "drawn here");
    Assets::get().clearCache();
    auto tex = Texture2D::load(dir.file("tall.svg"), err);
    ASSERT_TRUE(tex) << err;
    auto sprite = Sprite::create(tex);
    const int w = 250, h = 864;  // 260 x 900 at 96 px a unit: 249.6 x 864 on the screen
    if (ahead) {
      ArtPrefetch::get().drawAhead(*tex, w);
      ArtPrefetch::get().finish();
    }
    FrameProbe::setEnabled(true);
    FrameProbe::take();
    Texture2D* first = sprite->resampled(w, h);
    const double drawnHere = FrameProbe::take()[FrameProbe::Svg];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->fullWidth(), w);
    EXPECT_GT(std::abs(first->fullHeight() - h), 1) << "the case: off by more than a pixel";
    if (ahead) {
      EXPECT_EQ(drawnHere, 0.0) << "the worker's drawing is taken";
    } else {
      EXPECT_GT(drawnHere, 0.0);
    }
    // Asked again and again for the same size, frames apart: the same drawing, never redrawn.
    for (int i = 0; i < 3; ++i) {
      frames(12);
      FrameProbe::take();
      EXPECT_EQ(sprite->resampled(w, h), first);
      EXPECT_EQ(FrameProbe::take()[FrameProbe::Svg], 0.0);
    }
    FrameProbe::setEnabled(false);
  }
}

TEST_F(RenderTest, VectorArtIsDrawnAgainAtTheSizeItIsShown) {
  TempDir dir;
  writeFile(dir.file("tiny.svg"), kTinySvg);
  std::string err;
  auto tex = Texture2D::load(dir.file("tiny.svg"), err);
  ASSERT_TRUE(tex) << err;
  auto sprite = Sprite::create(tex);
  // At three times its size: no resampling of the 40 x 20 pixels, which are never drawn at all.
  Texture2D* big = sprite->resampled(120, 60);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->width(), 120);
  EXPECT_EQ(big->height(), 60);
  EXPECT_TRUE(colorNear(big->getPixel(58, 30), kRed));
  EXPECT_TRUE(colorNear(big->getPixel(62, 30), kBlue));
  EXPECT_FALSE(tex->holdsPixels());
}

// A content folder holding one template, "T": a sprite of the tiny two-colour picture at scale 3.
// The asset cache reads from it while this lives, and from the folder before it afterwards.
struct OneSpriteTemplate {
  TempDir dir;
  std::string before = Assets::get().contentDir();
  OneSpriteTemplate() {
    writeFile(dir.file("art.svg"), kTinySvg);
    writeFile(dir.file("T.json"), R"({"objects": [{"name": "big", "scale": 3, "components": [
      {"type": "SpriteRenderer", "sprite": "art.svg"}]}]})");
    Assets::get().setContentDir(dir.path());
    Assets::get().clearCache();
  }
  ~OneSpriteTemplate() {
    Assets::get().setContentDir(before);
    Assets::get().clearCache();
  }
};

TEST_F(RenderTest, APreparedTemplateFindsItsPicturesDrawnAtTheirScreenSize) {
  OneSpriteTemplate content;
  Assets& a = Assets::get();
  ArtPrefetch& prefetch = ArtPrefetch::get();
  // Read ahead while another level is played: the picture is held, sized, and not drawn.
  prefetch.readAhead("T");
  auto tex = a.cached<Texture2D>(nlohmann::json("art.svg"));
  ASSERT_TRUE(tex);
  EXPECT_FALSE(tex->holdsPixels());
  EXPECT_FALSE(tex->hasOfferedPicture());
  // Built, then drawn by a worker at the size it is shown, and uploaded by the frame's pump.
  ASSERT_TRUE(SceneLoader::instantiate("T", world(), nullptr).ok());
  prefetch.prepare("T", Camera::currentView().pixelsPerUnit());
  EXPECT_EQ(prefetch.requested(), 1u);
  EXPECT_TRUE(tex->hasOfferedPicture());
  prefetch.finish();
  EXPECT_EQ(prefetch.pending(), 0u);
  auto live = Texture2D::liveStats();
  draw();
  EXPECT_FALSE(tex->hasOfferedPicture());  // taken by the sprite's first draw
  EXPECT_FALSE(tex->holdsPixels());        // its own 40 x 20 pixels were never needed
  EXPECT_EQ(Texture2D::liveStats().sdlBytes, live.sdlBytes);  // nothing left to upload
  EXPECT_TRUE(colorNear(at({-0.3f, 0}), kRed));
  EXPECT_TRUE(colorNear(at({0.3f, 0}), kBlue));
  // A template that is not there prepares nothing, and reading it ahead lets go of what was held.
  std::weak_ptr<Texture2D> held = tex;
  tex.reset();
  world().clear();
  prefetch.prepare("Missing", 96);
  EXPECT_EQ(prefetch.requested(), 0u);
  prefetch.readAhead("Missing");
  EXPECT_TRUE(held.expired());
}

// A picture shown at its own size is drawn by the worker into the picture itself, which then
// shows from that drawing wherever it lies, on whole pixels or between them: it is never drawn on
// the main thread, and the frame is the one the picture drawn by itself gives.
TEST_F(RenderTest, APreparedPictureShownAtItsOwnSizeIsDrawnByTheWorkerIntoItself) {
  TempDir dir;
  writeFile(dir.file("disc.svg"),
            "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='40'>"
            "<rect x='0' y='0' width='30' height='40' fill='#ff0000'/>"
            "<circle cx='40' cy='20' r='17' fill='#0000ff'/></svg>");
  // Scaled so that its 60 pixels at 100 a unit are 60 on the screen.
  const float ppu = Camera::currentView().pixelsPerUnit();
  const std::string before = Assets::get().contentDir();
  Assets::get().setContentDir(dir.path());
  auto shownPixels = [&] {
    std::vector<Color> px;
    for (float y = -0.25f; y <= 0.25f; y += 0.02f)
      for (float x = -0.35f; x <= 0.35f; x += 0.02f) px.push_back(at({x, y}));
    return px;
  };
  struct Case {
    const char* what;
    float x;  // the object's position, in screen pixels off the centre
  };
  const Case cases[] = {{"on whole pixels", 0}, {"a third of a pixel off", 0.33f}, {"half a pixel off", 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(dir.file("T.json"), R"({"objects": [{"name": "own", "position": [)" + std::to_string(c.x / ppu) +
                                      R"(, 0], "scale": )" + std::to_string(100.0f / ppu) +
                                      R"(, "components": [{"type": "SpriteRenderer", "sprite": "disc.svg"}]}]})");
    std::vector<Color> byItself, prepared;
    for (bool prepare : {false, true}) {
      SCOPED_TRACE(prepare ? "prepared" : "drawn by itself");
      world().clear();
      Assets::get().clearCache();
      ASSERT_TRUE(SceneLoader::instantiate("T", world(), nullptr).ok());
      auto tex = Assets::get().cached<Texture2D>(nlohmann::json("disc.svg"));
      ASSERT_TRUE(tex);
      if (prepare) {
        ArtPrefetch::get().prepare("T", ppu);
        EXPECT_EQ(ArtPrefetch::get().requested(), 1u);
        EXPECT_TRUE(tex->hasOfferedPixels());
        EXPECT_FALSE(tex->hasOfferedPicture()) << "no second drawing of it";
        ArtPrefetch::get().finish();
        EXPECT_TRUE(tex->sdlReady()) << "sent by the pump, before it shows";
      }
      FrameProbe::setEnabled(true);
      draw();
      draw();
      const double drawnHere = FrameProbe::take()[FrameProbe::Svg];
      FrameProbe::setEnabled(false);
      EXPECT_TRUE(tex->sdlReady());
      EXPECT_FALSE(tex->holdsPixels());
      if (prepare) {
        EXPECT_EQ(drawnHere, 0) << "drawn on the main thread";
        prepared = shownPixels();
      } else {
        EXPECT_GT(drawnHere, 0);
        byItself = shownPixels();
      }
    }
    ASSERT_EQ(prepared.size(), byItself.size());
    for (size_t i = 0; i < prepared.size(); ++i) EXPECT_TRUE(colorNear(prepared[i], byItself[i], 0.004f)) << "point " << i;
    EXPECT_TRUE(colorNear(at({-0.15f, 0}), kRed));
  }
  Assets::get().setContentDir(before);
  Assets::get().clearCache();
}

// A sprite whose size moves under the cover (a breathing figure) is drawn from its picture itself
// while it moves: the worker draws that picture into itself, so the first frames after the cover
// draw no vector art on the main thread, and show what the picture drawn by itself shows.
TEST_F(RenderTest, APictureWhoseSizeMovesUnderTheCoverIsDrawnByTheWorkerIntoItself) {
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='40'>"
                          "<rect x='0' y='0' width='30' height='40' fill='#ff0000'/>"
                          "<circle cx='40' cy='20' r='17' fill='#0000ff'/></svg>";
  auto shownAt = [&](bool warmed) {
    std::string err;
    auto tex = Texture2D::fromSvg(svg, err);
    EXPECT_TRUE(tex) << err;
    world().clear();
    SpriteRenderer* sr = addSprite("breathing", {0.2f, 0, 0}, Sprite::create(tex));
    Transform& t = sr->gameObject()->transform();
    if (warmed) {
      // Covered frames: the size differs from one to the next.
      float scale = 1.0f;
      for (int frame = 0; frame < 400 && !tex->sdlReady(); ++frame) {
        scale = scale > 1.1f ? 1.0f : scale + 0.03f;  // a few pixels a frame
        t.setLocalScale({scale, scale, 1});
        eng->renderer().warmWorld(world(), std::chrono::steady_clock::now() + std::chrono::milliseconds(3));
        if (!tex->offeredPixelsReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      EXPECT_TRUE(tex->sdlReady()) << "readied under the cover";
      EXPECT_FALSE(tex->holdsPixels());
    }
    t.setLocalScale({1.05f, 1.05f, 1});  // still moving on the first frame after the cover
    FrameProbe::setEnabled(true);
    draw();
    const double drawnHere = FrameProbe::take()[FrameProbe::Svg];
    FrameProbe::setEnabled(false);
    if (warmed) {
      EXPECT_EQ(drawnHere, 0) << "drawn on the main thread";
    } else {
      EXPECT_GT(drawnHere, 0);
    }
    std::vector<Color> px;
    for (float y = -0.25f; y <= 0.25f; y += 0.02f)
      for (float x = -0.2f; x <= 0.6f; x += 0.02f) px.push_back(at({x, y}));
    return px;
  };
  const std::vector<Color> byItself = shownAt(false);
  const std::vector<Color> warmed = shownAt(true);
  ASSERT_EQ(warmed.size(), byItself.size());
  for (size_t i = 0; i < warmed.size(); ++i) EXPECT_TRUE(colorNear(warmed[i], byItself[i], 0.004f)) << "point " << i;
  ArtPrefetch::get().clear();
}

// A picture whose object has a component that reads its CPU pixels (as an erasable picture does)
// gets them drawn by the worker when its level is read ahead, and they are exactly the pixels the
// main thread would have drawn; a picture nothing reads gets none. Stopped before or while the
// worker draws them, the read still gets the same pixels.
TEST_F(RenderTest, PixelsReadAheadForAReaderAreThoseTheMainThreadDraws) {
  TempDir dir;
  const std::string before = Assets::get().contentDir();
  writeFile(dir.file("art.svg"), kTinySvg);
  writeFile(dir.file("plain.svg"), kTinySvg);
  writeFile(dir.file("T.json"), R"({"objects": [
    {"name": "pic", "components": [{"type": "SpriteRenderer", "sprite": {"path": "art.svg", "scale": 2}},
                                   {"type": "PixelReaderForTest"}]},
    {"name": "bg", "components": [{"type": "SpriteRenderer", "sprite": "plain.svg"}]}]})");
  Assets& a = Assets::get();
  a.setContentDir(dir.path());
  ArtPrefetch& prefetch = ArtPrefetch::get();
  prefetch.readsPixels("PixelReaderForTest");
  std::string err;
  auto reference = Texture2D::load(dir.file("art.svg"), err, 2);
  ASSERT_TRUE(reference) << err;
  const std::vector<std::uint32_t> want(reference->pixels(), reference->pixels() + 80 * 40);

  for (bool stopEarly : {false, true}) {
    SCOPED_TRACE(stopEarly ? "stopped at once" : "drawn ahead");
    a.clearCache();
    prefetch.readAhead("T");
    auto tex = a.cached<Texture2D>(nlohmann::json{{"path", "art.svg"}, {"scale", 2.0f}});
    auto plain = a.cached<Texture2D>(nlohmann::json("plain.svg"));
    ASSERT_TRUE(tex);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(tex->hasOfferedPixels());
    EXPECT_FALSE(plain->hasOfferedPixels());
    EXPECT_FALSE(tex->holdsPixels());
    if (stopEarly) {
      prefetch.prepare("Missing", 96);  // the queue goes: what was not begun is drawn by the read
    } else {
      for (int i = 0; i < 2000 && !tex->offeredPixelsReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_TRUE(tex->offeredPixelsReady());
    }
    ASSERT_EQ(tex->width(), 80);
    ASSERT_EQ(tex->height(), 40);
    const std::uint32_t* px = tex->pixels();
    EXPECT_TRUE(std::equal(want.begin(), want.end(), px));
    EXPECT_FALSE(tex->hasOfferedPixels());  // taken (or given up) by that read
    EXPECT_TRUE(tex->holdsPixels());
    // Read ahead again with its pixels held: nothing more to draw.
    prefetch.readAhead("T");
    EXPECT_FALSE(tex->hasOfferedPixels());
    prefetch.clear();
  }
  a.setContentDir(before);
  a.clearCache();
}

TEST_F(RenderTest, AScreenCopyKeepsOnlyTheVisiblePartAndDrawsItInPlace) {
  // A small green square near the top-right corner of a large clear canvas.
  TempDir dir;
  writeFile(dir.file("corner.svg"),
            "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
            "<rect x='150' y='10' width='40' height='30' fill='#00ff00'/></svg>");
  std::string err;
  auto tex = Texture2D::load(dir.file("corner.svg"), err);
  ASSERT_TRUE(tex) << err;
  addSprite("corner", {0, 0, 0}, Sprite::create(tex));
  draw();
  draw();
  const float ppu = Camera::currentView().pixelsPerUnit();
  // The sprite is 2 x 1 units around the origin: the square spans x 0.5 .. 0.9, y 0.1 .. 0.4.
  EXPECT_TRUE(colorNear(at({0.7f, 0.25f}), kGreen));
  EXPECT_FALSE(colorNear(at({0.4f, 0.25f}), kGreen));  // left of it
  EXPECT_FALSE(colorNear(at({0.7f, 0.0f}), kGreen));   // under it
  EXPECT_FALSE(colorNear(at({0.95f, 0.25f}), kGreen)); // right of it
  // The copy drawn holds the square only, and knows where it sits in the whole picture.
  std::vector<const Texture2D*> copies;
  Texture2D::forEachLive([&](const Texture2D& t) {
    if (t.trimmed()) copies.push_back(&t);
  });
  ASSERT_EQ(copies.size(), 1u);
  const Texture2D& copy = *copies[0];
  EXPECT_NEAR(copy.fullWidth(), 2 * ppu, 1);
  EXPECT_NEAR(copy.width(), 0.4f * ppu, 2);
  EXPECT_NEAR(copy.height(), 0.3f * ppu, 2);
  EXPECT_NEAR(copy.trimLeft(), 1.5f * ppu, 2);
  EXPECT_NEAR(copy.trimTop(), 0.1f * ppu, 2);
  // Its pixels, drawn again from the file when asked for, are the same part.
  EXPECT_TRUE(colorNear(copy.getPixel(copy.width() / 2, copy.height() / 2), kGreen));
}

// A picture the worker has not begun is drawn by the sprite that needs it, there and then (the
// worker skips it); one the worker is drawing right now is waited for.
TEST_F(RenderTest, APictureAskedForBeforeTheWorkerGotToItIsDrawnThereAndThen) {
  TempDir dir;
  writeFile(dir.file("tiny.svg"), kTinySvg);
  std::string err;
  for (int state : {int(Texture2D::kQueued), int(Texture2D::kDrawing)}) {
    SCOPED_TRACE(state == Texture2D::kQueued ? "not begun" : "being drawn");
    auto tex = Texture2D::load(dir.file("tiny.svg"), err);
    ASSERT_TRUE(tex) << err;
    auto sprite = Sprite::create(tex);
    std::promise<std::shared_ptr<Texture2D>> worker;
    auto job = std::make_shared<std::atomic<int>>(state);
    tex->offerDrawn(120, worker.get_future().share(), job);
    std::thread late;
    if (state == Texture2D::kDrawing) {
      late = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        worker.set_value(Texture2D::drawSvg(tex->svgBytes(), 120));
      });
    }
    Texture2D* big = sprite->resampled(120, 60);
    if (late.joinable()) late.join();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(job->load(), state == Texture2D::kQueued ? int(Texture2D::kGivenUp) : int(Texture2D::kDrawing));
    EXPECT_FALSE(tex->hasOfferedPicture());
    EXPECT_EQ(big->width(), 120);
    EXPECT_TRUE(colorNear(big->getPixel(50, 30), kRed));
    EXPECT_TRUE(colorNear(big->getPixel(70, 30), kBlue));
  }
}

// A level shown at once, before the worker is through with its pictures (Next pressed straight
// away, a start with no cover), shows every one of them; the worker's late results change nothing.
TEST_F(RenderTest, ALevelShownBeforeTheWorkerFinishedShowsEveryPicture) {
  OneSpriteTemplate content;
  std::string objects;
  for (int i = 0; i < 8; ++i) {
    writeFile(content.dir.file("art" + std::to_string(i) + ".svg"), kTinySvg);
    objects += std::string(i ? "," : "") + R"({"name": "s)" + std::to_string(i) + R"(", "scale": 1.5, "position": [0, )" +
               std::to_string(-3.5 + i) + R"(, 0], "components": [{"type": "SpriteRenderer", "sprite": "art)" +
               std::to_string(i) + R"(.svg"}]})";
  }
  writeFile(content.dir.file("Many.json"), R"({"objects": [)" + objects + "]}");
  ArtPrefetch& prefetch = ArtPrefetch::get();
  ASSERT_TRUE(SceneLoader::instantiate("Many", world(), nullptr).ok());
  prefetch.prepare("Many", Camera::currentView().pixelsPerUnit());
  EXPECT_EQ(prefetch.requested(), 8u);
  draw();  // no pump, no wait: straight to the screen
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const float y = -3.5f + static_cast<float>(i);
    EXPECT_TRUE(colorNear(at({-0.15f, y}), kRed));
    EXPECT_TRUE(colorNear(at({0.15f, y}), kBlue));
  }
  prefetch.finish();
  EXPECT_EQ(prefetch.pending(), 0u);
  draw();
  EXPECT_TRUE(colorNear(at({-0.15f, 0.5f}), kRed));
  world().clear();
}

// The drawing is sent to SDL in bands over several calls; a picture shown before its last band
// went is sent whole first, so it never shows half.
TEST_F(RenderTest, APictureSentInBandsShowsWhole) {
  // 40 × 40: red top half, blue bottom half.
  auto svg = std::make_shared<const std::string>(
      "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
      "<rect x='0' y='0' width='40' height='20' fill='#ff0000'/>"
      "<rect x='0' y='20' width='40' height='20' fill='#0000ff'/></svg>");
  for (int bands : {0, 1, 3}) {
    SCOPED_TRACE(bands);
    auto drawn = Texture2D::drawSvg(svg, 96);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->uploadPending());
    const size_t row = 96 * 4;
    EXPECT_FALSE(drawn->uploadPart(row * 10));  // the texture is made; no row yet
    for (int i = 0; i < bands; ++i) EXPECT_FALSE(drawn->uploadPart(row * 10));
    // Its pixels read while it waits are the drawing's.
    EXPECT_TRUE(colorNear(drawn->getPixel(48, 90), kRed));
    EXPECT_TRUE(colorNear(drawn->getPixel(48, 5), kBlue));
    world().clear();
    addSprite("s", {0, 0, 0}, Sprite::create(drawn, {}, {0.5f, 0.5f}, Camera::currentView().pixelsPerUnit()));
    draw();
    EXPECT_FALSE(drawn->uploadPending());
    EXPECT_TRUE(colorNear(at({0, 0.4f}), kRed));
    EXPECT_TRUE(colorNear(at({0, -0.4f}), kBlue));
  }
  // Sent to the end by the calls alone.
  auto drawn = Texture2D::drawSvg(svg, 96);
  int calls = 0;
  while (!drawn->uploadPart(96 * 4 * 32) && calls < 100) ++calls;
  EXPECT_EQ(calls, 3);  // made, then 32 + 32 + 32 rows
  EXPECT_FALSE(drawn->uploadPending());
  world().clear();
}

// A level whose picture cannot be read is a log line naming the file (the level area stays empty,
// as for any damaged template); drawing ahead goes on, and the next level shows.
TEST_F(RenderTest, ABrokenPictureIsLoggedAndTheNextLevelStillShows) {
  OneSpriteTemplate content;
  writeFile(content.dir.file("broken.svg"), "<svg this is not a picture");
  writeFile(content.dir.file("Two.json"), R"({"objects": [
      {"name": "broken", "position": [0, 2, 0], "components": [{"type": "SpriteRenderer", "sprite": "broken.svg"}]},
      {"name": "good", "scale": 3, "components": [{"type": "SpriteRenderer", "sprite": "art.svg"}]}]})");
  auto ring = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
  auto previous = spdlog::default_logger();
  std::vector<spdlog::sink_ptr> sinks = previous->sinks();
  sinks.push_back(ring);
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sinks.begin(), sinks.end()));
  ArtPrefetch& prefetch = ArtPrefetch::get();
  prefetch.readAhead("Two");
  bool built = SceneLoader::instantiate("Two", world(), nullptr).ok();
  prefetch.prepare("Two", Camera::currentView().pixelsPerUnit());
  draw();
  spdlog::set_default_logger(previous);
  EXPECT_FALSE(built);
  bool named = false;
  for (const auto& m : ring->last_raw())
    if (m.level >= spdlog::level::warn && std::string(m.payload.data(), m.payload.size()).find("broken.svg") != std::string::npos)
      named = true;
  EXPECT_TRUE(named) << "no log line names the broken picture";
  // The next level, Next pressed at once.
  world().clear();
  ASSERT_TRUE(SceneLoader::instantiate("T", world(), nullptr).ok());
  prefetch.prepare("T", Camera::currentView().pixelsPerUnit());
  draw();
  EXPECT_TRUE(colorNear(at({-0.3f, 0}), kRed));
  EXPECT_TRUE(colorNear(at({0.3f, 0}), kBlue));
  prefetch.finish();
  world().clear();
}

TEST_F(RenderTest, SwitchedOffTheArtIsDrawnWhenFirstShown) {
  OneSpriteTemplate content;
  ArtPrefetch& prefetch = ArtPrefetch::get();
  prefetch.setEnabled(false);
  ASSERT_TRUE(SceneLoader::instantiate("T", world(), nullptr).ok());
  prefetch.prepare("T", Camera::currentView().pixelsPerUnit());
  EXPECT_EQ(prefetch.requested(), 0u);
  draw();
  EXPECT_TRUE(colorNear(at({-0.3f, 0}), kRed));
  EXPECT_TRUE(colorNear(at({0.3f, 0}), kBlue));
  prefetch.setEnabled(true);
  world().clear();
}

TEST(TextureProbeTest, LiveTexturesAreCountedUntilTheyGo) {
  auto before = Texture2D::liveStats();
  {
    Texture2D t(10, 20, kRed);
    auto during = Texture2D::liveStats();
    EXPECT_EQ(during.count, before.count + 1);
    EXPECT_EQ(during.cpuBytes, before.cpuBytes + 10 * 20 * 4);
  }
  auto after = Texture2D::liveStats();
  EXPECT_EQ(after.count, before.count);
  EXPECT_EQ(after.cpuBytes, before.cpuBytes);
}

TEST(AssetsTest, AnAssetLivesAsLongAsSomethingUsesIt) {
  TempDir dir;
  writeFile(dir.file("tiny.svg"), kTinySvg);
  Assets& a = Assets::get();
  std::string before = a.contentDir();
  a.setContentDir(dir.path());
  a.clearCache();
  auto one = a.load<Sprite>("tiny.svg");
  ASSERT_TRUE(one);
  EXPECT_EQ(a.load<Sprite>("tiny.svg"), one);  // shared while alive
  std::weak_ptr<Texture2D> tex = one->texture();
  EXPECT_EQ(a.liveAssets(), 2u);  // the sprite and its texture
  one.reset();
  EXPECT_TRUE(tex.expired());  // the level that used it is gone: so is its picture
  EXPECT_EQ(a.liveAssets(), 0u);
  // Kept assets stay without users, until let go.
  auto again = a.load<Sprite>("tiny.svg");
  ASSERT_TRUE(again);
  std::weak_ptr<Sprite> kept = again;
  a.keep({again});
  again.reset();
  EXPECT_FALSE(kept.expired());
  EXPECT_EQ(a.cached<Sprite>(nlohmann::json("tiny.svg")), kept.lock());
  a.releaseKept();
  EXPECT_TRUE(kept.expired());
  a.setContentDir(before);
  a.clearCache();
}

class SpriteAssetTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    writeFile(dir.file("tiny.svg"), kTinySvg);
    EngineConfig cfg;
    cfg.contentDir = dir.path();
    start(cfg);
  }
  TempDir dir;
};

TEST_F(SpriteAssetTest, FieldValueGivesPivotScaleAndSize) {
  struct Case {
    nlohmann::json spec;
    float ppu;
    Vec2 pivot;
    int pixelWidth;
  };
  // The world size (0.4 units wide for the whole picture) does not depend on the scale.
  const Case cases[] = {
      {"tiny.svg", 100, {0.5f, 0.5f}, 40},
      {{{"path", "tiny.svg"}, {"pivot", {0.5, 0}}, {"scale", 2}}, 200, {0.5f, 0}, 80},
      {{{"path", "tiny.svg"}, {"rect", {20, 0, 20, 20}}}, 100, {0.5f, 0.5f}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec.dump());
    std::string err;
    auto s = Assets::get().load<Sprite>(c.spec, err);
    ASSERT_TRUE(s) << err;
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), c.ppu);
    EXPECT_EQ(s->pivot(), c.pivot);
    EXPECT_EQ(s->rect().w, c.pixelWidth);
    EXPECT_NEAR(s->size().x, c.pixelWidth / c.ppu, 1e-5f);
  }
  // Same file, same scale: one texture whatever the pivot.
  std::string err;
  auto a = Assets::get().load<Sprite>(nlohmann::json{{"path", "tiny.svg"}, {"pivot", {0, 0}}}, err);
  auto b = Assets::get().load<Sprite>(nlohmann::json("tiny.svg"), err);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->texture(), b->texture());

  for (const nlohmann::json& bad : {nlohmann::json("nope.svg"), nlohmann::json{{"path", "tiny.svg"}, {"scale", -1}},
                                    nlohmann::json{{"path", "tiny.svg"}, {"pivot", "middle"}}}) {
    err.clear();
    EXPECT_FALSE(Assets::get().load<Sprite>(bad, err)) << bad.dump();
    EXPECT_FALSE(err.empty());
  }
}

TEST_F(SpriteAssetTest, SceneFileSetsRenderComponentFields) {
  std::filesystem::create_directories(dir.path() + "/scenes");
  writeFile(dir.file("scenes/Art.json"), R"({"objects": [
    {"name": "cam", "position": [1, 2], "components": [
      {"type": "Camera", "orthographicSize": 4, "backgroundColor": "#336699"}]},
    {"name": "pic", "position": [1, 2], "components": [
      {"type": "SpriteRenderer", "sprite": {"path": "tiny.svg", "pivot": [0, 0]}, "color": [1, 1, 1, 0.5],
       "sortingOrder": 3, "sortingLayer": 1, "flipY": true, "maskInteraction": "VisibleOutsideMask"}]},
    {"name": "lens", "components": [{"type": "SpriteMask", "radius": 0.25}]},
    {"name": "line", "components": [
      {"type": "LineRenderer", "positions": [[0, 0], [1, 1, 2]], "width": 0.3, "color": "#FF0000", "sortingOrder": 2}]},
    {"name": "fx", "components": [
      {"type": "ParticleSystem", "lifetime": [0.5, 1], "speed": 3, "startSize": [0.1, 0.2], "burstCount": 7,
       "playOnAwake": false, "sprite": "tiny.svg"}]}
  ]})");
  ASSERT_TRUE(world().loadScene("Art"));
  auto* sr = world().find("pic")->getComponent<SpriteRenderer>();
  ASSERT_TRUE(sr && sr->sprite());
  EXPECT_EQ(sr->sprite()->pivot(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(sr->color().a, 0.5f);
  EXPECT_EQ(sr->sortingOrder, 3);
  EXPECT_EQ(sr->sortingLayer, 1);
  EXPECT_TRUE(sr->flipY);
  EXPECT_EQ(sr->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
  auto* cam = Camera::main();
  ASSERT_TRUE(cam);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 4);
  EXPECT_TRUE(colorNear(cam->backgroundColor, {0.2f, 0.4f, 0.6f, 1}, 0.01f));
  EXPECT_FLOAT_EQ(world().find("lens")->getComponent<SpriteMask>()->radius, 0.25f);
  auto* line = world().find("line")->getComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->getPosition(1), Vec3(1, 1, 2));
  EXPECT_FLOAT_EQ(line->widthStart, 0.3f);
  EXPECT_FLOAT_EQ(line->widthEnd, 0.3f);
  auto* fx = world().find("fx")->getComponent<ParticleSystem>();
  EXPECT_EQ(fx->lifetime, Vec2(0.5f, 1));
  EXPECT_EQ(fx->speed, Vec2(3, 3));
  EXPECT_EQ(fx->burstCount, 7);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->sprite());

  // A bad enum name is a load error naming the place; nothing of the file stays.
  writeFile(dir.file("scenes/Bad.json"), R"({"objects": [{"name": "x", "components": [
      {"type": "SpriteRenderer", "maskInteraction": "Sideways"}]}]})");
  EXPECT_FALSE(world().loadScene("Bad"));
  EXPECT_TRUE(world().find("pic"));
}

TEST_F(RenderTest, RenderTextureIsDrawnReadAndShownAsASprite) {
  RenderTexture rt(64, 32);
  ASSERT_TRUE(rt.clear(kBlue));
  auto dot = solidSprite(16, 16, kRed, {0, 0});
  ASSERT_TRUE(rt.drawSprite(*dot, {8, 4}));  // bottom-left origin: covers x 8..24, y 4..20
  ASSERT_TRUE(rt.readBack());
  EXPECT_TRUE(colorNear(rt.texture()->getPixel(10, 6), kRed));
  EXPECT_TRUE(colorNear(rt.texture()->getPixel(30, 6), kBlue));
  EXPECT_TRUE(colorNear(rt.texture()->getPixel(10, 25), kBlue));
  auto copy = rt.toTexture2D();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(colorNear(copy->getPixel(10, 6), kRed));

  // The picture drawn straight from the target, no copy: 64 × 32 px at 50 ppu = 1.28 × 0.64 units.
  addSprite("shown", {0, 0, 0}, Sprite::create(rt.texture(), {}, {0, 0}, 50));
  rt.draw([](RenderDevice& d) { d.fillRect({48, 0, 16, 16}, {0, 1, 0, 1}); });  // top-right corner
  draw();
  EXPECT_TRUE(colorNear(at({0.3f, 0.25f}), kRed));
  EXPECT_TRUE(colorNear(at({0.7f, 0.2f}), kBlue));
  EXPECT_TRUE(colorNear(at({1.1f, 0.5f}), kGreen));  // drawn after the read back, shown all the same
}

TEST_F(RenderTest, ScreenshotIsAFrameSizedPng) {
  TempDir dir;
  addSprite("box", {0, 0, 0}, solidSprite(100, 100, kRed));
  ASSERT_TRUE(eng->saveScreenshot(dir.file("shot.png")));
  SurfacePtr s(IMG_Load(dir.file("shot.png").c_str()));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, 1080);
  EXPECT_EQ(s->h, 1920);
  EXPECT_FALSE(eng->renderer().savePng(dir.file("no/such/dir/shot.png")));
}

TEST(RendererWindowTest, NoVideoDriverMeansAClearError) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EngineConfig cfg;
  cfg.headless = false;
  try {
    Renderer r(cfg);
    ADD_FAILURE() << "a window opened without a video driver";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("video"), std::string::npos) << e.what();
  }
  if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1); else unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
