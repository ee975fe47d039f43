// The interface as drawn into a headless frame: fills, sprites, text, pressed feedback, order,
// and the toast.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/assets/field_codec.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/ui/font.h"
#include "engine/ui/text_raster.h"
#include "tests/engine/test_ui_support.h"

using namespace engine;
using ui_test::UiTest;

namespace {

bool near(Color a, Color b, float tol = 0.04f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

class UiRenderTest : public UiTest {
 protected:
  void draw() { eng->render(); }
  // The frame's colour at a screen point (origin bottom-left).
  Color at(Vec2 screen) {
    Vec2 f = eng->renderer().device().toFrame(screen);
    return eng->renderer().framePixel(static_cast<int>(f.x), static_cast<int>(f.y));
  }
  // Pixels in a screen rect that differ from the background colour.
  int changedPixels(Rect r, Color background) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < r.y + r.h; ++y)
      for (int x = static_cast<int>(r.x); x < r.x + r.w; ++x) n += !near(at({x + 0.5f, y + 0.5f}), background, 0.01f);
    return n;
  }
  Color background() { return at({2, 2}); }
};

const Color kCoral{1.0f, 122 / 255.0f, 107 / 255.0f};
const Color kInk{43 / 255.0f, 35 / 255.0f, 64 / 255.0f};

}  // namespace

TEST_F(UiRenderTest, FillAmountShowsPartOfTheBar) {
  ASSERT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
         {"type": "Image", "color": "#FF7A6B", "fillAmount": 0.25}]}]}]})"))
      << lastError;
  draw();
  Color bg = background();
  ASSERT_FALSE(near(bg, kCoral));
  // The bar spans x 340..740 on screen; a quarter from the left is 340..440.
  struct Case {
    float fill;
    FillMethod method;
    int origin;
    Vec2 filled, empty;
  };
  const Case cases[] = {
      {0.25f, FillMethod::Horizontal, 0, {360, 960}, {460, 960}},
      {0.25f, FillMethod::Horizontal, 1, {720, 960}, {620, 960}},
      {0.5f, FillMethod::Vertical, 0, {540, 920}, {540, 1000}},
      {0.25f, FillMethod::Radial360, 2, {700, 990}, {380, 990}},
      {1.0f, FillMethod::Horizontal, 0, {730, 1000}, {540, 1100}},
      {0.0f, FillMethod::Horizontal, 0, {0, 0}, {540, 960}},
  };
  auto* bar = get<Image>("Bar");
  for (const Case& c : cases) {
    SCOPED_TRACE("fill " + std::to_string(c.fill) + " method " + std::to_string(static_cast<int>(c.method)));
    bar->setFillAmount(c.fill);
    bar->setFillMethod(c.method);
    bar->setFillOrigin(c.origin);
    draw();
    if (c.fill > 0) {
      EXPECT_TRUE(near(at(c.filled), kCoral));
    }
    EXPECT_TRUE(near(at(c.empty), bg));
  }
}

TEST_F(UiRenderTest, SpritesAndSlicedPanelsDraw) {
  ASSERT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [600, 300]},
         {"type": "Image", "imageType": "Sliced", "border": 20}]}]}]})"))
      << lastError;
  // A 60 x 60 picture: a blue ring 20 px thick around a white middle.
  auto tex = std::make_shared<Texture2D>(60, 60, Color{0, 0, 1, 1});
  for (int y = 20; y < 40; ++y)
    for (int x = 20; x < 40; ++x) tex->setPixel(x, y, Color::white());
  tex->apply();
  auto* panel = get<Image>("Panel");
  panel->setSprite(Sprite::create(tex));
  draw();
  // Panel: x 240..840, y 810..1110. The border stays 20 units thick however wide the panel is.
  EXPECT_TRUE(near(at({250, 960}), {0, 0, 1}));
  EXPECT_TRUE(near(at({540, 1100}), {0, 0, 1}));
  EXPECT_TRUE(near(at({270, 960}), Color::white()));
  EXPECT_TRUE(near(at({540, 960}), Color::white()));
  // Simple, the same picture stretches: its ring becomes 100 units thick across.
  panel->setType(ImageType::Simple);
  draw();
  EXPECT_TRUE(near(at({270, 960}), {0, 0, 1}));
  // The tint multiplies the picture.
  panel->setColor({1, 0, 0, 1});
  draw();
  EXPECT_TRUE(near(at({540, 960}), {1, 0, 0}));
  // A tint that stays is baked into a copy after a few frames: the pixels stay the same, a
  // half-transparent tint included.
  panel->setColor({1, 0.5f, 0.25f, 0.5f});
  draw();
  Color middle = at({540, 960}), ring = at({270, 960});
  for (int i = 0; i < 4; ++i) draw();
  EXPECT_TRUE(near(at({540, 960}), middle, 2.5f / 255)) << at({540, 960}).r << " " << middle.r;
  EXPECT_TRUE(near(at({270, 960}), ring, 2.5f / 255));
  EXPECT_NE(tex->tintedTexture({1, 0.5f, 0.25f, 0.5f}), nullptr);
  // A new pixel makes the copy stale: the next frame draws the change.
  for (int y = 20; y < 40; ++y)
    for (int x = 20; x < 40; ++x) tex->setPixel(x, y, Color{0, 1, 0, 1});
  tex->apply();
  panel->setColor(Color::white());
  draw();
  EXPECT_TRUE(near(at({540, 960}), {0, 1, 0}));
}

// At a canvas scale that is not a whole number (720 px wide on a 1080 reference, 1536 on the
// tablet) the slice edges fall between pixels. Neighbouring slices must still touch: a pixel
// column or row of background between them reads as a seam across the panel.
TEST_F(UiRenderTest, SlicedPanelsShowNoSeamAtFractionalScales) {
  auto tex = std::make_shared<Texture2D>(60, 60, Color::white());
  tex->apply();
  for (const char* profile : {"small", "tablet", "phone"}) {
    SCOPED_TRACE(profile);
    useDevice(profile);
    // Odd sizes and an odd offset, so every slice edge lands on a fraction of a pixel.
    ASSERT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [601.3, 217.7],
           "anchoredPosition": [13.3, -7.1]}, {"type": "Image", "imageType": "Sliced", "border": 23}]}]}]})"))
        << lastError;
    get<Image>("Panel")->setSprite(Sprite::create(tex));
    draw();
    Color bg = background();
    ASSERT_FALSE(near(bg, Color::white()));
    auto* rt = get<RectTransform>("Panel");
    auto c = rt->worldCorners();
    Vec2 lo = rt->canvas()->canvasToScreen(c[0]), hi = rt->canvas()->canvasToScreen(c[2]);
    // Every pixel inside the panel (one pixel in from its edges) is panel, along a row and a
    // column through each slice.
    int gaps = 0;
    for (float y : {lo.y + 4, (lo.y + hi.y) * 0.5f, hi.y - 4})
      for (int x = static_cast<int>(lo.x) + 2; x < hi.x - 2; ++x) gaps += !near(at({x + 0.5f, y}), Color::white());
    for (float x : {lo.x + 4, (lo.x + hi.x) * 0.5f, hi.x - 4})
      for (int y = static_cast<int>(lo.y) + 2; y < hi.y - 2; ++y) gaps += !near(at({x, y + 0.5f}), Color::white());
    EXPECT_EQ(gaps, 0);
  }
}

TEST_F(UiRenderTest, AFlatOverlayDimsWhatLiesUnderIt) {
  ASSERT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Dim", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "sizeDelta": [4000, 4000]}, {"type": "Image", "color": "#FFFFFF00"}]}]}]})"))
      << lastError;
  draw();
  Color under = background();
  // The overlay is a small picture of one colour stretched over the screen, half transparent.
  auto* dim = get<Image>("Dim");
  dim->setSprite(Sprite::create(std::make_shared<Texture2D>(16, 16, Color{0.2f, 0.4f, 0.6f, 1})));
  dim->setColor({1, 1, 1, 128 / 255.0f});
  for (int i = 0; i < 4; ++i) draw();
  float a = 128 / 255.0f;
  Color want{0.2f * a + under.r * (1 - a), 0.4f * a + under.g * (1 - a), 0.6f * a + under.b * (1 - a), 1};
  for (Vec2 p : {Vec2{1, 1}, Vec2{540, 960}, Vec2{1079, 1919}})
    EXPECT_TRUE(near(at(p), want, 2.5f / 255)) << p.x << ": " << at(p).r << " " << at(p).g << " " << at(p).b;
}

TEST_F(UiRenderTest, NothingIsDrawnUnderAnOpaqueFullScreenCover) {
  // A world picture, then a cover over the whole screen (as between two levels), and a badge on it.
  ASSERT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image", "color": "#FF0000"}]},
      {"name": "Cover", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "sizeDelta": [400, 400]}, {"type": "Image", "color": "#8FD3FF"}]},
      {"name": "Badge", "components": [{"type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [100, 100]},
         {"type": "Image", "color": "#2B2340"}]}]}]})"))
      << lastError;
  auto picture = std::make_shared<Texture2D>(200, 200, Color{0, 1, 0, 1});
  GameObject* go = world().createObject("Picture");
  go->addComponent<SpriteRenderer>()->setSprite(Sprite::create(picture));
  const size_t uploaded = Texture2D::liveStats().sdlBytes;
  draw();
  const Color cover{0x8F / 255.0f, 0xD3 / 255.0f, 1};
  EXPECT_TRUE(near(at({540, 960}), cover));           // over the picture and the panel
  EXPECT_TRUE(near(at({540, 960 + 600}), kInk));      // what lies on the cover still draws
  EXPECT_EQ(Texture2D::liveStats().sdlBytes, uploaded);  // the picture was not drawn, so never uploaded
  // A cover that lets anything through (translucent, or short of an edge) hides nothing.
  struct Case {
    const char* color;
    Vec2 anchorMax;
  };
  for (const Case& c : {Case{"#8FD3FFF0", {1, 1}}, Case{"#8FD3FF", {1, 0.99f}}}) {
    Color col;
    ASSERT_TRUE(parseColor(nlohmann::json(c.color), col));
    get<Image>("Cover")->setColor(col);
    get<RectTransform>("Cover")->setAnchorMax(c.anchorMax);
    get<RectTransform>("Cover")->setSizeDelta({0, 0});
    world().destroy(go);
    world().endOfFrame();
    picture = std::make_shared<Texture2D>(200, 200, Color{0, 1, 0, 1});
    go = world().createObject("Picture");
    go->addComponent<SpriteRenderer>()->setSprite(Sprite::create(picture));
    const size_t before = Texture2D::liveStats().sdlBytes;
    draw();
    EXPECT_GT(Texture2D::liveStats().sdlBytes, before) << c.color;  // drawn under it
  }
}

TEST_F(UiRenderTest, TextLeavesInkInsideItsRect) {
  ASSERT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Quest", "components": [{"type": "RectTransform", "sizeDelta": [800, 120]},
         {"type": "Text", "text": "Who ate the cake?", "fontSize": 64, "color": "#2B2340"}]}]}]})"))
      << lastError;
  draw();
  Color bg = background();
  Rect inside{140, 900, 800, 120}, above{140, 1030, 800, 100};
  int ink = changedPixels(inside, bg);
  EXPECT_GT(ink, 2000);
  EXPECT_EQ(changedPixels(above, bg), 0);
  // Emptied, nothing is drawn; the same text again draws the same ink.
  get<Text>("Quest")->setText("");
  draw();
  EXPECT_EQ(changedPixels(inside, bg), 0);
  get<Text>("Quest")->setText("Who ate the cake?");
  draw();
  EXPECT_EQ(changedPixels(inside, bg), ink);
}

// Text pictures keep one copy, the SDL texture with their colour baked in: no CPU pixels, no
// white original. Whatever is asked of them later (another text, another colour, a new renderer)
// is drawn again from the text and shows exactly what a fresh picture shows.
TEST_F(UiRenderTest, TextPicturesKeepOneCopyYetShowEveryChange) {
  const Rect box{140, 900, 800, 120};
  auto scene = [](const std::string& text, const std::string& color) {
    return R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Quest", "components": [{"type": "RectTransform", "sizeDelta": [800, 120]},
         {"type": "Text", "text": ")" + text + R"(", "fontSize": 64, "color": ")" + color + R"("}]}]}]})";
  };
  // The frame's pixels over the text's rect.
  auto shown = [&] {
    std::vector<Color> px;
    for (int y = static_cast<int>(box.y); y < box.y + box.h; y += 2)
      for (int x = static_cast<int>(box.x); x < box.x + box.w; x += 2) px.push_back(at({x + 0.5f, y + 0.5f}));
    return px;
  };
  auto same = [](const std::vector<Color>& a, const std::vector<Color>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!near(a[i], b[i], 0.01f)) return false;
    return true;
  };
  auto settle = [&] { for (int i = 0; i < 5; ++i) draw(); };
  // What a text shows when it is drawn in a fresh engine.
  auto fresh = [&](const std::string& text, const std::string& color) {
    start(EngineConfig{});
    EXPECT_TRUE(build(scene(text, color))) << lastError;
    settle();
    return shown();
  };
  const auto pie = fresh("Who ate the pie?", "#FF7A6B");
  const auto cakeInk = fresh("Who ate the cake?", "#2B2340");

  start(EngineConfig{});
  ASSERT_TRUE(build(scene("Who ate the cake?", "#2B2340"))) << lastError;
  settle();
  EXPECT_TRUE(same(shown(), cakeInk));
  size_t pictures = 0;
  Texture2D::forEachLive([&](const Texture2D& t) {
    if (!t.label().empty()) return;  // pictures from files
    ++pictures;
    EXPECT_FALSE(t.holdsPixels());
    EXPECT_EQ(t.memoryBytes(), static_cast<size_t>(t.width()) * t.height() * 4) << "one copy";
  });
  EXPECT_GE(pictures, 1u);
  // Another text and another colour after the copies went: each shows as a fresh one does.
  get<Text>("Quest")->setText("Who ate the pie?");
  get<Text>("Quest")->setColor(kCoral);
  settle();
  EXPECT_TRUE(same(shown(), pie));
  get<Text>("Quest")->setText("Who ate the cake?");
  settle();
  get<Text>("Quest")->setColor(kInk);  // the white picture went with the coral bake
  draw();                               // drawn tinted until the new colour is steady...
  EXPECT_TRUE(same(shown(), cakeInk));
  settle();                             // ...then baked
  EXPECT_TRUE(same(shown(), cakeInk));
}

TEST_F(UiRenderTest, ATextPictureIsDrawnAgainForANewRenderer) {
  TextRasterRequest req;
  req.pixelSize = 64;
  std::shared_ptr<Font> font = Font::defaultFont();
  ASSERT_TRUE(font);
  TextPicture pic = rasterizeText(*font, "Who ate the cake?", req);
  ASSERT_TRUE(pic.fill);
  auto sprite = Sprite::create(pic.fill);
  auto showWord = [&] {
    EXPECT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Word", "components": [{"type": "RectTransform", "sizeDelta": [800, 120]}, {"type": "Image"}]}]}]})"))
        << lastError;
    get<Image>("Word")->setSprite(sprite);
    get<Image>("Word")->setColor(kCoral);
    for (int i = 0; i < 5; ++i) draw();
    return changedPixels({140, 900, 800, 120}, background());
  };
  const int ink = showWord();
  EXPECT_GT(ink, 2000);
  EXPECT_FALSE(pic.fill->holdsPixels());
  start(EngineConfig{});  // the renderer and every SDL texture are gone; the picture is not
  EXPECT_EQ(showWord(), ink);
  // Read back, the pixels are the glyphs again.
  int opaque = 0;
  for (int i = 0; i < pic.fill->width() * pic.fill->height(); ++i) opaque += Texture2D::alphaOf(pic.fill->pixels()[i]) == 255;
  EXPECT_GT(opaque, 1000);
}

TEST_F(UiRenderTest, APressedButtonDrawsDarkerAndCanvasesDrawInOrder) {
  ASSERT_TRUE(build(R"({"objects": [
    {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
      {"name": "Corner", "components": [{"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [300, 0]},
         {"type": "Image", "color": "#2B2340"}]}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]},
         {"type": "Image", "color": "#FF7A6B"}, {"type": "Button"}]},
      {"name": "Under", "components": [{"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [300, 0]},
         {"type": "Image", "color": "#FFFFFF"}]}]}]})"))
      << lastError;
  draw();
  EXPECT_TRUE(near(at({540, 960}), kCoral));
  EXPECT_TRUE(near(at({840, 960}), kInk));  // the higher sorting order covers the later canvas
  eng->input().injectPress({540, 960});
  frames(1);
  draw();
  Color pressed = at({540, 960});
  EXPECT_LT(pressed.r + pressed.g + pressed.b, kCoral.r + kCoral.g + kCoral.b - 0.2f);
  eng->input().injectRelease();
  frames(1);
  draw();
  EXPECT_TRUE(near(at({540, 960}), kCoral));
}

TEST_F(UiRenderTest, TheToastShowsNearTheBottomOverEverything) {
  ASSERT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Floor", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.3],
         "sizeDelta": [0, 0]}, {"type": "Image", "color": "#FFFFFF"}]}]}]})"))
      << lastError;
  draw();
  Rect band{0, 160, 1080, 260};
  int before = changedPixels(band, Color::white());
  EXPECT_EQ(before, 0);
  eng->platform().showToast("Progress saved");
  draw();
  Color box = at({540, 1920 * 0.12f + 8});  // in the padding under the text
  EXPECT_LT(box.r + box.g + box.b, 1.0f);  // the dark box, over the white floor
  EXPECT_GT(changedPixels(band, Color::white()), 10000);
}

TEST_F(UiRenderTest, TheFrameCacheShowsEveryChangeInTheNextFrame) {
  // A world picture under an interface panel and a text. Each change must show in the very next
  // frame, exactly as a frame drawn whole shows it; a frame where nothing changed draws nothing.
  ASSERT_TRUE(build(R"({"objects": [
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [300, 200], "anchoredPosition": [-200, 300]},
         {"type": "Image", "color": "#FF7A6B"}]},
      {"name": "Quest", "components": [{"type": "RectTransform", "sizeDelta": [800, 120], "anchoredPosition": [0, -300]},
         {"type": "Text", "text": "Who ate the cake?", "fontSize": 64, "color": "#2B2340"}]}]}]})"))
      << lastError;
  auto tex = std::make_shared<Texture2D>(200, 200, Color{0.2f, 0.6f, 0.3f, 1});
  GameObject* pic = world().createObject("picture");
  auto* sr = pic->addComponent<SpriteRenderer>();
  sr->setSprite(Sprite::create(tex));
  Renderer& r = eng->renderer();
  r.setVerifyFrameCache(true);
  draw();
  draw();
  EXPECT_EQ(r.lastRedrawnShare(), 0) << "nothing changed, nothing is drawn again";
  auto frameCopy = [&] {
    SDL_Surface* f = r.frame();
    const auto* px = static_cast<const std::uint32_t*>(f->pixels);
    return std::vector<std::uint32_t>(px, px + static_cast<size_t>(f->pitch / 4) * f->h);
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    Vec2 shows;  // a screen point whose colour the change alters
  };
  const Case cases[] = {
      {"text changed", [&] { get<Text>("Quest")->setText("Who ate the pie?"); }, {}},
      {"panel colour", [&] { get<Image>("Panel")->setColor({0.1f, 0.2f, 0.9f, 1}); }, {340, 1260}},
      {"panel hidden", [&] { find("Panel")->setActive(false); }, {340, 1260}},
      {"panel shown", [&] { find("Panel")->setActive(true); }, {340, 1260}},
      {"picture moved", [&] { pic->transform().setPosition({3, 1, 0}); }, {540, 960}},
      {"picture tinted", [&] { sr->setColor({1, 1, 1, 0.5f}); }, {540 + 3 * 96, 960 + 96}},
      {"picture painted", [&] {
         for (int y = 90; y < 110; ++y)
           for (int x = 90; x < 110; ++x) tex->setPixel(x, y, {1, 1, 0, 1});
         tex->applyRect({90, 90, 20, 20});
       }, {540 + 3 * 96, 960 + 96}},
      {"picture's renderer disabled", [&] { sr->setEnabled(false); }, {540 + 3 * 96, 960 + 96}},
      {"picture drawn again", [&] { sr->setEnabled(true); }, {540 + 3 * 96, 960 + 96}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto before = frameCopy();
    Color was = at(c.shows);
    c.change();
    draw();
    EXPECT_EQ(r.cacheMismatches(), 0);
    EXPECT_NE(frameCopy(), before) << "the change does not show";
    if (c.shows.x > 0) {
      EXPECT_FALSE(near(at(c.shows), was, 0.01f));
    }
    EXPECT_LT(r.lastRedrawnShare(), 0.5) << "only what changed is drawn again";
  }
}
