// Renderer: where sprites land, their order, tint, visibility, lenses and the camera mapping.
#include <gtest/gtest.h>

#include "engine/render/render_context.h"
#include "engine/render/sprite_mask.h"
#include "tests/engine/test_render_support.h"

using namespace engine;
using namespace render_test;

namespace {

TEST_F(RenderTest, SpriteLandsWhereTheCameraSays) {
  struct Case {
    const char* what;
    bool camera;
    Vec3 cameraPos;
    float orthoSize;
    Vec2 inside[2], outside[2];
  };
  // A 1 × 1 unit red sprite centred at (2, 3).
  const Case cases[] = {
      {"default view", false, {}, 10, {{2, 3}, {2.4f, 3.4f}}, {{2.6f, 3}, {2, 2.4f}}},
      {"camera centred on the sprite, zoomed in", true, {2, 3, 0}, 2.5f, {{2, 3}, {2.45f, 2.55f}}, {{2.55f, 3}, {2, 3.55f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(EngineConfig{});
    addSprite("box", {2, 3, 0}, solidSprite(100, 100, kRed));
    Color bg = kBlack;
    if (c.camera) {
      auto* cam = world().createObject("cam")->addComponent<Camera>();
      cam->transform().setPosition(c.cameraPos);
      cam->orthographicSize = c.orthoSize;
      cam->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
      bg = cam->backgroundColor;
    }
    draw();
    for (Vec2 p : c.inside) EXPECT_TRUE(colorNear(at(p), kRed)) << p.x << ", " << p.y;
    for (Vec2 p : c.outside) EXPECT_TRUE(colorNear(at(p), bg)) << p.x << ", " << p.y;
  }
  // With the camera on the sprite, the sprite covers the frame's centre pixel.
  Color centre = eng->renderer().framePixel(eng->renderer().width() / 2, eng->renderer().height() / 2);
  EXPECT_TRUE(colorNear(centre, kRed));
}

TEST_F(RenderTest, WorldMatrixRotatesAndStretchesTheQuad) {
  // 1 × 1 unit, stretched to 4 × 1 and turned a quarter: it now stands upright, 1 wide and 4 tall.
  auto* sr = addSprite("bar", {0, 0, 0}, solidSprite(100, 100, kRed));
  sr->transform().setLocalScale({4, 1, 1});
  sr->transform().setLocalRotation(90);
  draw();
  EXPECT_TRUE(colorNear(at({0, 1.8f}), kRed));
  EXPECT_TRUE(colorNear(at({0, -1.8f}), kRed));
  EXPECT_TRUE(colorNear(at({0.4f, 0}), kRed));
  EXPECT_TRUE(colorNear(at({1.8f, 0}), kBlack));
  EXPECT_TRUE(colorNear(at({0.6f, 1}), kBlack));
  Rect b = sr->bounds();
  EXPECT_NEAR(b.x, -0.5f, 1e-4f);
  EXPECT_NEAR(b.y, -2, 1e-4f);
  EXPECT_NEAR(b.w, 1, 1e-4f);
  EXPECT_NEAR(b.h, 4, 1e-4f);
}

TEST_F(RenderTest, PivotAndFlipPlaceThePicture) {
  // Left half red, right half blue; pivot at the bottom-left corner.
  auto tex = std::make_shared<Texture2D>(100, 100, kRed);
  for (int y = 0; y < 100; ++y)
    for (int x = 50; x < 100; ++x) tex->setPixel(x, y, kBlue);
  auto* sr = addSprite("half", {0, 0, 0}, Sprite::create(tex, {}, {0, 0}, 100));
  draw();
  EXPECT_TRUE(colorNear(at({0.25f, 0.5f}), kRed));
  EXPECT_TRUE(colorNear(at({0.75f, 0.5f}), kBlue));
  EXPECT_TRUE(colorNear(at({-0.5f, 0.5f}), kBlack));
  // flipX mirrors about the pivot: the picture now spans x in [-1, 0], blue on the left.
  sr->flipX = true;
  draw();
  EXPECT_TRUE(colorNear(at({-0.75f, 0.5f}), kBlue));
  EXPECT_TRUE(colorNear(at({-0.25f, 0.5f}), kRed));
  EXPECT_TRUE(colorNear(at({0.5f, 0.5f}), kBlack));
}

TEST_F(RenderTest, SortingDecidesWhichSpriteIsOnTop) {
  struct Case {
    const char* what;
    int redLayer, redOrder;
    float redZ;
    int blueLayer, blueOrder;
    float blueZ;
    Color top;  // red is created first
  };
  const Case cases[] = {
      {"hierarchy order breaks ties", 0, 0, 0, 0, 0, 0, kBlue},
      {"higher order on top", 0, 5, 0, 0, 1, 0, kRed},
      {"layer beats order", 1, 0, 0, 0, 9, 0, kRed},
      {"nearer z on top", 0, 0, 0, 0, 0, 1, kRed},
      {"order beats z", 0, 0, 0, 0, 1, 5, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(EngineConfig{});
    auto* red = addSprite("red", {0, 0, c.redZ}, solidSprite(100, 100, kRed));
    red->sortingLayer = c.redLayer;
    red->sortingOrder = c.redOrder;
    auto* blue = addSprite("blue", {0, 0, c.blueZ}, solidSprite(100, 100, kBlue));
    blue->sortingLayer = c.blueLayer;
    blue->sortingOrder = c.blueOrder;
    draw();
    EXPECT_TRUE(colorNear(at({0, 0}), c.top));
  }
}

TEST_F(RenderTest, ChildrenDrawAfterTheirParentInHierarchyOrder) {
  auto* parent = addSprite("parent", {0, 0, 0}, solidSprite(100, 100, kRed));
  addSprite("child", {0, 0, 0}, solidSprite(100, 100, kBlue), parent->gameObject());
  addSprite("later root", {0.5f, 0, 0}, solidSprite(100, 100, kGreen));
  draw();
  EXPECT_TRUE(colorNear(at({-0.25f, 0}), kBlue));
  EXPECT_TRUE(colorNear(at({0.25f, 0}), kGreen));
}

TEST_F(RenderTest, ColorTintsThePicture) {
  struct Case {
    Color texture, tint, want;
  };
  const Case cases[] = {
      {kWhite, {1, 0, 0, 1}, kRed},
      {{0.5f, 1, 1, 1}, {1, 0.5f, 1, 1}, {0.5f, 0.5f, 1, 1}},
      {kWhite, {1, 1, 1, 0.5f}, {0.5f, 0.5f, 0.5f, 1}},  // half over black
      {{1, 1, 1, 0.5f}, {1, 0, 0, 0.5f}, {0.25f, 0, 0, 1}},  // both alphas count
      {kRed, {1, 1, 1, 0}, kBlack},
  };
  for (const Case& c : cases) {
    start(EngineConfig{});
    auto* sr = addSprite("tinted", {0, 0, 0}, solidSprite(100, 100, c.texture));
    sr->setColor(c.tint);
    draw();
    EXPECT_TRUE(colorNear(at({0, 0}), c.want));
  }
}

TEST_F(RenderTest, OnlyEnabledRenderersOfActiveObjectsDraw) {
  auto* sr = addSprite("box", {0, 0, 0}, solidSprite(100, 100, kRed));
  GameObject* parent = world().createObject("parent");
  addSprite("child", {3, 0, 0}, solidSprite(100, 100, kBlue), parent);
  draw();
  EXPECT_TRUE(colorNear(at({0, 0}), kRed));
  EXPECT_TRUE(colorNear(at({3, 0}), kBlue));

  sr->setEnabled(false);
  parent->setActive(false);
  draw();
  EXPECT_TRUE(colorNear(at({0, 0}), kBlack));
  EXPECT_TRUE(colorNear(at({3, 0}), kBlack));

  sr->setEnabled(true);
  parent->setActive(true);
  draw();
  EXPECT_TRUE(colorNear(at({0, 0}), kRed));
  EXPECT_TRUE(colorNear(at({3, 0}), kBlue));
}

TEST_F(RenderTest, LensShowsAndHidesMaskedSprites) {
  struct Case {
    const char* what;
    SpriteMaskInteraction interaction;
    bool lens;
    Color atCentre, atEdge;  // lens at the origin, radius 1; the sprite covers 4 × 4 units
  };
  const Case cases[] = {
      {"inside", SpriteMaskInteraction::VisibleInsideMask, true, kRed, kBlack},
      {"outside", SpriteMaskInteraction::VisibleOutsideMask, true, kBlack, kRed},
      {"unmasked", SpriteMaskInteraction::None, true, kRed, kRed},
      {"inside, no lens", SpriteMaskInteraction::VisibleInsideMask, false, kBlack, kBlack},
      {"outside, no lens", SpriteMaskInteraction::VisibleOutsideMask, false, kRed, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(EngineConfig{});
    auto* sr = addSprite("picture", {0, 0, 0}, solidSprite(400, 400, kRed));
    sr->maskInteraction = c.interaction;
    if (c.lens) world().createObject("lens")->addComponent<SpriteMask>()->radius = 1;
    draw();
    EXPECT_TRUE(colorNear(at({0, 0}), c.atCentre));
    EXPECT_TRUE(colorNear(at({0.9f, 0}), c.atCentre));
    EXPECT_TRUE(colorNear(at({1.2f, 0}), c.atEdge));
    EXPECT_TRUE(colorNear(at({-1.5f, 1.5f}), c.atEdge));
  }
}

TEST_F(RenderTest, LensFollowsItsTransformAndOverlapsDrawOnce) {
  // A half-transparent picture inside two overlapping lenses: the overlap must not be darker.
  auto* sr = addSprite("picture", {0, 0, 0}, solidSprite(800, 800, kWhite));
  sr->setColor({1, 1, 1, 0.5f});
  sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  auto* a = world().createObject("a")->addComponent<SpriteMask>();
  a->radius = 1;
  a->transform().setPosition({-0.5f, 0, 0});
  auto* b = world().createObject("b")->addComponent<SpriteMask>();
  b->radius = 1;
  b->transform().setPosition({2, 0, 0});
  b->transform().setLocalScale({2, 0.5f, 1});  // an ellipse 4 wide, 1 tall
  draw();
  Color half{0.5f, 0.5f, 0.5f, 1};
  EXPECT_TRUE(colorNear(at({-1.2f, 0}), half));  // a only
  EXPECT_TRUE(colorNear(at({0.2f, 0}), half));   // a and b
  EXPECT_TRUE(colorNear(at({3.5f, 0}), half));   // b only, stretched
  EXPECT_TRUE(colorNear(at({2, 0.8f}), kBlack)); // b is squashed vertically
  EXPECT_TRUE(a->contains({-1.4f, 0}));
  EXPECT_FALSE(b->contains({2, 0.8f}));
  EXPECT_TRUE(b->contains({3.9f, 0}));

  // A disabled lens no longer reveals.
  a->setEnabled(false);
  draw();
  EXPECT_TRUE(colorNear(at({-1.2f, 0}), kBlack));

  // A lens squashed flat reveals nothing, and hides nothing from the sprites outside it.
  b->transform().setLocalScale({2, 0, 1});
  auto* outside = addSprite("around", {0, 6, 0}, solidSprite(200, 200, kWhite));
  outside->setColor({1, 1, 1, 0.5f});
  outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  draw();
  EXPECT_TRUE(colorNear(at({2, 0}), kBlack));
  EXPECT_TRUE(colorNear(at({0, 6}), half));
}

TEST_F(RenderTest, LensedPictureInsideAndOutsideAddUpToTheWholePicture) {
  // A half-transparent picture of speckled pixels drawn twice, once inside and once outside the
  // lenses, must give exactly the frame of the picture drawn once unmasked: no pixel missed or
  // drawn twice where copied parts and triangles meet, and no texel shifted between them.
  auto speckled = [] {
    auto t = std::make_shared<Texture2D>(300, 200);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x) {
        seed = seed * 1664525u + 1013904223u;
        t->pixels()[y * t->stride() + x] = 0xff000000u | (seed >> 8);
      }
    t->apply();
    return Sprite::create(t);
  }();
  struct Lens {
    Vec2 at;
    float radius;
  };
  struct Case {
    const char* what;
    std::vector<Lens> lenses;
  };
  const Case cases[] = {
      {"lens in the middle", {{{0.2f, 0.1f}, 0.6f}}},
      {"lens across the corner", {{{1.4f, -0.9f}, 0.5f}}},
      {"lens beside the picture", {{{4, 0}, 0.5f}}},
      {"lens larger than the picture", {{{0, 0}, 3}}},
      {"two lenses", {{{-0.8f, 0.3f}, 0.4f}, {{0.9f, -0.2f}, 0.5f}}},
  };
  auto frameOf = [&](const Case& c, bool masked) {
    start(EngineConfig{});
    for (const Lens& l : c.lenses) {
      auto* m = world().createObject("lens")->addComponent<SpriteMask>();
      m->radius = l.radius;
      m->transform().setPosition({l.at.x, l.at.y, 0});
    }
    for (auto interaction : {SpriteMaskInteraction::VisibleInsideMask, SpriteMaskInteraction::VisibleOutsideMask}) {
      auto* sr = addSprite("picture", {0.013f, -0.021f, 0}, speckled);
      sr->setColor({1, 1, 1, 0.5f});
      sr->maskInteraction = masked ? interaction : SpriteMaskInteraction::None;
      if (!masked) break;
    }
    draw();
    SDL_Surface* f = eng->renderer().frame();
    const auto* px = static_cast<const std::uint32_t*>(f->pixels);
    return std::vector<std::uint32_t>(px, px + static_cast<size_t>(f->pitch / 4) * f->h);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto want = frameOf(c, false), got = frameOf(c, true);
    ASSERT_EQ(want.size(), got.size());
    int off = 0;
    for (size_t i = 0; i < want.size(); ++i)
      for (int sh = 0; sh < 24; sh += 8)
        if (std::abs(int((want[i] >> sh) & 0xff) - int((got[i] >> sh) & 0xff)) > 1) {
          ++off;
          break;
        }
    EXPECT_EQ(off, 0) << "pixels that differ from the unmasked picture";
  }
}

TEST_F(RenderTest, AlphaMaskHidesWhereTheMaskIsClearAndFollowsAppliedRects) {
  auto* sr = addSprite("picture", {0, 0, 0}, solidSprite(200, 200, kRed));  // 2 × 2 units
  auto mask = std::make_shared<Texture2D>(20, 20, Color::clear());
  for (int y = 0; y < 20; ++y)
    for (int x = 10; x < 20; ++x) mask->setPixel(x, y, kWhite);  // the right half shows
  mask->apply();
  sr->setAlphaMask(mask);
  draw();
  EXPECT_TRUE(colorNear(at({-0.5f, 0}), kBlack));
  EXPECT_TRUE(colorNear(at({0.5f, 0}), kRed));

  // Paint the bottom-left quarter in and send just that rect.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) mask->setPixel(x, y, kWhite);
  mask->applyRect({0, 0, 10, 10});
  draw();
  EXPECT_TRUE(colorNear(at({-0.5f, -0.5f}), kRed));
  EXPECT_TRUE(colorNear(at({-0.5f, 0.5f}), kBlack));

  sr->setAlphaMask(nullptr);
  draw();
  EXPECT_TRUE(colorNear(at({-0.5f, 0.5f}), kRed));
}

TEST_F(RenderTest, CameraMapsScreenAndWorldBothWays) {
  auto* cam = world().createObject("cam")->addComponent<Camera>();
  cam->transform().setPosition({3, -2, 0});
  cam->orthographicSize = 5;  // 1920 px show 10 units: 192 px per unit
  ASSERT_EQ(Camera::main(), cam);
  struct Case {
    Vec2 screen, world;
  };
  const Case cases[] = {
      {{540, 960}, {3, -2}},
      {{0, 0}, {3 - 540.0f / 192, -2 - 5}},
      {{1080, 1920}, {3 + 540.0f / 192, -2 + 5}},
      {{732, 960}, {4, -2}},
  };
  for (const Case& c : cases) {
    Vec3 w = cam->screenToWorld(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    Vec2 back = cam->worldToScreen(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  }
  cam->gameObject()->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  CameraView fallback = Camera::currentView();
  EXPECT_EQ(fallback.center, Vec2(0, 0));
  EXPECT_FLOAT_EQ(fallback.orthographicSize, 10);
}

TEST_F(RenderTest, NotchDeviceFrameHasItsSize) {
  EngineConfig cfg;
  cfg.device = DeviceProfile::byName("notch");
  start(cfg);
  addSprite("box", {0, 0, 0}, solidSprite(100, 100, kRed));
  draw();
  EXPECT_EQ(eng->renderer().width(), 1080);
  EXPECT_EQ(eng->renderer().height(), 2400);
  EXPECT_TRUE(colorNear(at({0, 0}), kRed));
  // 2400 px show 20 units: 120 px per unit.
  EXPECT_TRUE(colorNear(eng->renderer().framePixel(540 + 55, 1200), kRed));
  EXPECT_TRUE(colorNear(eng->renderer().framePixel(540 + 65, 1200), kBlack));
}

}  // namespace

namespace {

// The device blends see-through fills into the frame itself; the pixels must be SDL's own, to the
// byte, for every colour and alpha over every background, and the clip must hold.
TEST(BlendedFillTest, MatchesSdlsSoftwareFillToTheByte) {
  const int w = 67, h = 9;  // odd width: the tail after groups of four pixels is blended too
  auto surface = [&] { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); };
  SDL_Surface* ours = surface();
  SDL_Surface* sdls = surface();
  ASSERT_TRUE(ours && sdls);
  SDL_Renderer* ourR = SDL_CreateSoftwareRenderer(ours);
  SDL_Renderer* sdlR = SDL_CreateSoftwareRenderer(sdls);
  ASSERT_TRUE(ourR && sdlR);
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  struct Case {
    SDL_Color color;
    SDL_Rect clip;  // w == 0: none
  };
  const Case cases[] = {
      {{0, 0, 0, 128}, {}},        {{255, 255, 255, 1}, {}},   {{143, 211, 255, 254}, {}},
      {{12, 200, 77, 77}, {}},     {{255, 0, 0, 200}, {5, 2, 30, 4}},
      {{0, 0, 0, 153}, {-10, -3, 40, 8}},  // a clip that starts off the frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alpha " << int(c.color.a));
    for (int i = 0; i < w * h; ++i) static_cast<std::uint32_t*>(ours->pixels)[i] = next();
    std::memcpy(sdls->pixels, ours->pixels, static_cast<size_t>(ours->pitch) * h);
    DrawCall call;
    call.kind = DrawCall::Kind::Fill;
    call.blend = SDL_BLENDMODE_BLEND;
    call.color = c.color;
    call.dst = {-2, 1, float(w + 4), float(h - 2)};  // larger than the frame on the sides
    const SDL_Rect* clip = c.clip.w ? &c.clip : nullptr;
    RenderDevice device(ourR, w, h, ours);
    SDL_RenderSetClipRect(ourR, clip);
    ASSERT_TRUE(device.replay(call));
    SDL_RenderFlush(ourR);
    RenderDevice plain(sdlR, w, h);  // no target: SDL blends it
    SDL_RenderSetClipRect(sdlR, clip);
    ASSERT_TRUE(plain.replay(call));
    SDL_RenderFlush(sdlR);
    EXPECT_EQ(0, std::memcmp(ours->pixels, sdls->pixels, static_cast<size_t>(ours->pitch) * h));
  }
  SDL_DestroyRenderer(ourR);
  SDL_DestroyRenderer(sdlR);
  SDL_FreeSurface(ours);
  SDL_FreeSurface(sdls);
}

}  // namespace

namespace {

// A picture drawn at another size is blended in from a copy made at that size: the frame must
// get SDL's own pixels for a scaled copy, to the byte, and a copy drawn again inside a clip must
// match the whole one there (so the frame cache can redraw part of it).
TEST(ScaledCopyTest, MatchesSdlsScaledCopyWholeAndClipped) {
  const int w = 160, h = 120;
  auto surface = [](int sw, int sh) { return SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888); };
  SDL_Surface* ours = surface(w, h);
  SDL_Surface* sdls = surface(w, h);
  SDL_Surface* art = surface(37, 29);
  ASSERT_TRUE(ours && sdls && art);
  SDL_Renderer* ourR = SDL_CreateSoftwareRenderer(ours);
  SDL_Renderer* sdlR = SDL_CreateSoftwareRenderer(sdls);
  ASSERT_TRUE(ourR && sdlR);
  std::uint32_t seed = 777;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < art->w * art->h; ++i) {
    std::uint32_t p = next();
    // Clear, opaque and see-through pixels, as art has.
    static_cast<std::uint32_t*>(art->pixels)[i] = i % 5 == 0 ? p & 0x00ffffffu : i % 3 == 0 ? p | 0xff000000u : p;
  }
  auto texture = [&](SDL_Renderer* r) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, art);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
  };
  SDL_Texture* ourT = texture(ourR);
  SDL_Texture* sdlT = texture(sdlR);
  RenderContext::touchTexture(ourT);
  struct Case {
    const char* what;
    SDL_Rect src;
    SDL_FRect dst;
    Color tint;
    SDL_Rect clip;  // w == 0: none
  };
  const Case cases[] = {
      {"larger", {0, 0, 37, 29}, {10, 7, 120, 95}, {1, 1, 1, 1}, {}},
      {"smaller, part of the picture", {3, 2, 30, 25}, {50, 40, 17, 11}, {1, 1, 1, 1}, {}},
      {"tinted and see-through", {0, 0, 37, 29}, {0, 0, 90, 61}, {0.8f, 0.4f, 0.2f, 0.5f}, {}},
      {"clipped", {0, 0, 37, 29}, {10, 7, 120, 95}, {1, 1, 1, 1}, {31, 20, 47, 33}},
  };
  RenderDevice device(ourR, w, h, ours);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < w * h; ++i) static_cast<std::uint32_t*>(ours->pixels)[i] = next() | 0xff000000u;
    std::memcpy(sdls->pixels, ours->pixels, static_cast<size_t>(ours->pitch) * h);
    const std::vector<std::uint32_t> before(static_cast<std::uint32_t*>(ours->pixels), static_cast<std::uint32_t*>(ours->pixels) + w * h);
    std::vector<DrawCall> calls;
    device.record(&calls);
    device.copy(ourT, c.src, c.dst, c.tint);
    device.record(nullptr);
    ASSERT_EQ(1u, calls.size());
    EXPECT_TRUE(calls[0].scaledAhead);
    SDL_RenderSetClipRect(ourR, c.clip.w ? &c.clip : nullptr);
    ASSERT_TRUE(device.replay(calls[0]));
    SDL_RenderSetClipRect(ourR, nullptr);
    SDL_RenderFlush(ourR);
    // SDL's own scaled copy, whole.
    SDL_SetTextureColorMod(sdlT, calls[0].color.r, calls[0].color.g, calls[0].color.b);
    SDL_SetTextureAlphaMod(sdlT, calls[0].color.a);
    SDL_RenderCopyF(sdlR, sdlT, &c.src, &c.dst);
    SDL_RenderFlush(sdlR);
    const SDL_Rect in = c.clip.w ? c.clip : SDL_Rect{0, 0, w, h};
    int differ = 0, outside = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t a = static_cast<std::uint32_t*>(ours->pixels)[y * w + x];
        const std::uint32_t b = static_cast<std::uint32_t*>(sdls->pixels)[y * w + x];
        const bool inside = x >= in.x && x < in.x + in.w && y >= in.y && y < in.y + in.h;
        if (inside && a != b) ++differ;
        if (!inside && a != before[static_cast<size_t>(y * w + x)]) ++outside;
      }
    EXPECT_EQ(0, differ);
    EXPECT_EQ(0, outside);  // nothing drawn outside the clip
    device.endFrame();
  }
  // Kept while drawn; gone two frames after the last that drew them.
  EXPECT_GT(device.scaledCopies(), 0u);
  device.endFrame();
  device.endFrame();
  EXPECT_EQ(0u, device.scaledCopies());
  // A large one (a panel growing into place) goes with the frame that drew it.
  std::vector<DrawCall> calls;
  device.record(&calls);
  device.copy(ourT, {0, 0, 37, 29}, {0, 0, 700, 500}, {1, 1, 1, 1});
  device.record(nullptr);
  ASSERT_EQ(1u, calls.size());
  ASSERT_TRUE(device.replay(calls[0]));
  EXPECT_EQ(1u, device.scaledCopies());
  device.endFrame();
  EXPECT_EQ(0u, device.scaledCopies());
  device.dropScaledCopies();
  SDL_DestroyRenderer(ourR);
  SDL_DestroyRenderer(sdlR);
  SDL_FreeSurface(ours);
  SDL_FreeSurface(sdls);
  SDL_FreeSurface(art);
}

}  // namespace
