// A scene's loading cover: up from the scene's first frame while its pictures are being drawn,
// taking the taps; down once they are in; never up when nothing is being drawn; and never up past
// its cap, whatever fails to get ready.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/app/pointer_script.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/scene_loader.h"
#include "engine/render/art_prefetch.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/loading_cover.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::TempDir;

namespace {

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A picture that never gets ready: every covered frame finds it still to do (a file that keeps
// failing, a worker that never answers).
class NeverReady : public Graphic {
 public:
  void draw(const UiDrawContext&) override {}
  bool warm(const UiDrawContext&) override { return true; }
};

// A scene: a vector picture drawn at three times its size (so a worker draws it for the screen),
// a button, the same picture in the interface at another size, and the loading cover over everything.
const char* kScene = R"({"objects": [
  {"name": "pic", "scale": 3, "components": [{"type": "SpriteRenderer", "sprite": "art.svg"}]},
  {"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Btn", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.1], "anchorMax": [0.5, 0.1],
       "sizeDelta": [200, 120]}, {"type": "Image", "color": "#FFFFFF"}, {"type": "Button"}]},
    {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [0.2, 0.8], "anchorMax": [0.2, 0.8],
       "sizeDelta": [300, 150]}, {"type": "Image", "sprite": "art.svg"}]},
    {"name": "Cover", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
       "sizeDelta": [400, 400]}, {"type": "Image", "color": "#8FD3FF"}, {"type": "LoadingCover", "maxSeconds": 1.5}]}]}]})";

class LoadingCoverTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    registerEngineComponents(ComponentRegistry::global());
    writeFile(dir.file("art.svg"),
              "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='20' height='20' fill='#ff0000'/>"
              "<rect x='20' width='20' height='20' fill='#0000ff'/></svg>");
    writeFile(dir.file("S.json"), kScene);
    Assets::get().setContentDir(dir.path());
    Assets::get().clearCache();
    EngineConfig cfg;
    cfg.contentDir = dir.path();
    cfg.renderEveryFrame = true;  // drawn every frame, as in a window
    start(cfg);
  }
  void TearDown() override {
    ArtPrefetch::get().finish();
    eng.reset();
    Assets::get().setContentDir(before);
    Assets::get().clearCache();
  }
  // The scene built as a switch builds it; `drawAhead`: its pictures go to the worker.
  void open(bool drawAhead) {
    ASSERT_TRUE(SceneLoader::instantiate("S", world(), nullptr).ok());
    if (drawAhead) ArtPrefetch::get().prepare("S", Camera::currentView().pixelsPerUnit());
    GameObject* c = nullptr;
    world().forEachObject([&](GameObject& g) {
      if (g.name() == "Cover") c = &g;
    });
    ASSERT_NE(c, nullptr);
    cover = c->getComponent<LoadingCover>();
  }
  // One frame, after the real time a window gives the worker between frames.
  void frame() {
    std::this_thread::sleep_for(std::chrono::milliseconds(ArtPrefetch::get().pending() > 0 ? 20 : 1));
    eng->step();
  }
  Color pixelAt(Vec2 frameFraction) {
    auto& d = eng->renderer().device();
    return eng->renderer().framePixel(static_cast<int>(d.width() * frameFraction.x), static_cast<int>(d.height() * frameFraction.y));
  }
  static bool isCoverColour(Color c) {
    return std::abs(c.r8() - 0x8F) <= 2 && std::abs(c.g8() - 0xD3) <= 2 && std::abs(c.b8() - 0xFF) <= 2;
  }
  Vec2 buttonPoint() {
    GameObject* b = world().find("Btn");
    auto* rt = b->getComponent<RectTransform>();
    auto c = rt->worldCorners();
    return rt->canvas()->canvasToScreen((c[0] + c[2]) * 0.5f);
  }

  TempDir dir;
  std::string before = Assets::get().contentDir();
  LoadingCover* cover = nullptr;
};

TEST_F(LoadingCoverTest, HidesTheSceneWhileItsPicturesAreDrawnIgnoresTapsAndLiftsOnceTheyAreIn) {
  eng->renderer().setVerifyFrameCache(true);  // the fade's frames are drawn from the frame under it
  open(true);
  int clicks = 0;
  world().find("Btn")->getComponent<Button>()->addListener([&] { ++clicks; });
  frame();
  ASSERT_TRUE(cover->up()) << "the worker had the scene's picture to draw";
  EXPECT_TRUE(isCoverColour(pixelAt({0.5f, 0.5f})));
  // A tap on the hidden button does nothing.
  eng->input().injectPress(buttonPoint());
  frame();
  eng->input().injectRelease();
  frame();
  EXPECT_EQ(clicks, 0) << "a tap under the cover reached the button";

  int covered = 2;
  while (cover->up() && covered < 200) {
    EXPECT_TRUE(isCoverColour(pixelAt({0.5f, 0.5f}))) << "frame " << covered;
    frame();
    ++covered;
  }
  EXPECT_FALSE(cover->up());
  EXPECT_EQ(ArtPrefetch::get().pending(), 0u) << "lifted before the picture was in";
  EXPECT_LT(covered * (1.0 / Time::targetFrameRate()), 1.5) << "it waited for its cap";
  // The fade, with the picture moving under it, then the scene as drawn, and the button works.
  GameObject* pic = world().find("pic");
  for (int i = 0; i < 30; ++i) {
    pic->transform().setLocalPosition({i < 10 ? 0.05f * static_cast<float>(i % 3) : 0.0f, 0, 0});
    frame();
  }
  EXPECT_EQ(eng->renderer().cacheMismatches(), 0);
  EXPECT_FALSE(cover->gameObject()->activeSelf());
  Color left = pixelAt({0.45f, 0.5f}), right = pixelAt({0.55f, 0.5f});
  EXPECT_GT(left.r, 0.9f);
  EXPECT_GT(right.b, 0.9f);
  eng->input().injectPress(buttonPoint());
  frame();
  eng->input().injectRelease();
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(LoadingCoverTest, TheFrameUnderItIsDrawnAheadWhileThingsMoveUnderIt) {
  // The covered frames draw the frame under the cover ahead, a band at a time, while the picture
  // and the button change under it: the fade must start from that frame as it is by then.
  eng->renderer().setVerifyFrameCache(true);
  open(true);
  frame();
  ASSERT_TRUE(cover->up());
  GameObject* pic = world().find("pic");
  auto* btn = world().find("Btn")->getComponent<Image>();
  bool drawnAhead = false;
  for (int i = 0; cover->up() && i < 200; ++i) {
    pic->transform().setLocalPosition({0.04f * static_cast<float>(i % 4), 0.02f * static_cast<float>(i % 3), 0});
    btn->setColor(i % 2 ? Color{1, 1, 1, 1} : Color{0.9f, 0.8f, 0.2f, 1});
    frame();
    drawnAhead = drawnAhead || eng->renderer().underCoverReady();
    if (cover->up()) {
      EXPECT_TRUE(isCoverColour(pixelAt({0.5f, 0.5f}))) << "frame " << i << " showed what was drawn ahead";
    }
  }
  EXPECT_TRUE(drawnAhead) << "the cover lifted before the frame under it was ready";
  for (int i = 0; i < 20; ++i) {
    pic->transform().setLocalPosition({0.03f * static_cast<float>(i % 2), 0, 0});
    frame();
  }
  EXPECT_EQ(eng->renderer().cacheMismatches(), 0);
  EXPECT_FALSE(cover->gameObject()->activeSelf());
}

TEST_F(LoadingCoverTest, APlainCoverThatGoesAtOnceShowsTheFrameDrawnAheadUnderItAsItIsThen) {
  // The cover between two levels is a plain opaque picture, hidden when its time is up. The covered
  // frames draw the frame under it ahead all the same (in bands, as time allows), and the first
  // frame without it starts from that frame: what moved under the cover since must show where it
  // is now, and the frame must be the one drawn whole.
  eng->renderer().setVerifyFrameCache(true);
  std::string plain = kScene;
  const std::string loading = R"(, {"type": "LoadingCover", "maxSeconds": 1.5})";
  plain.erase(plain.find(loading), loading.size());
  writeFile(dir.file("P.json"), plain);
  ASSERT_TRUE(SceneLoader::instantiate("P", world(), nullptr).ok());
  ArtPrefetch::get().prepare("P", Camera::currentView().pixelsPerUnit());
  GameObject* coverObject = world().find("Cover");
  ASSERT_NE(coverObject, nullptr);
  GameObject* pic = world().find("pic");
  bool drawnAhead = false;
  for (int i = 0; i < 80 && !drawnAhead; ++i) {
    pic->transform().setLocalPosition({0.04f * static_cast<float>(i % 4), 0, 0});
    frame();
    drawnAhead = eng->renderer().underCoverReady();
    EXPECT_TRUE(isCoverColour(pixelAt({0.5f, 0.5f}))) << "frame " << i << " showed what lies under the cover";
  }
  ASSERT_TRUE(drawnAhead) << "nothing was drawn ahead under a plain cover";
  // Moved after the frame under the cover was ready, then the cover goes at once.
  pic->transform().setLocalPosition({0.3f, 0, 0});
  frame();
  coverObject->setActive(false);
  frame();
  EXPECT_LT(eng->renderer().lastRedrawnShare(), 0.5) << "the frame under the cover was drawn again whole";
  EXPECT_EQ(eng->renderer().cacheMismatches(), 0);
  EXPECT_FALSE(isCoverColour(pixelAt({0.5f, 0.5f})));
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(eng->renderer().cacheMismatches(), 0);
}

TEST_F(LoadingCoverTest, NeverShowsWhenNothingIsBeingDrawnOrNoFrameIsDrawn) {
  // Nothing for the worker (drawn ahead, or no worker at all): the first frame shows the scene.
  open(false);
  frame();
  EXPECT_EQ(cover->state(), LoadingCover::State::Down);
  EXPECT_FALSE(cover->gameObject()->activeSelf());
  EXPECT_FALSE(isCoverColour(pixelAt({0.5f, 0.5f})));
  EXPECT_FALSE(isCoverColour(pixelAt({0.05f, 0.05f})));

  // A headless run that draws only for a screenshot has nothing to hide, even with the worker busy.
  world().clear();
  ArtPrefetch::get().finish();
  EngineConfig cfg;
  cfg.contentDir = dir.path();
  start(cfg);
  open(true);
  ASSERT_GT(ArtPrefetch::get().pending(), 0u);
  eng->step();
  EXPECT_EQ(cover->state(), LoadingCover::State::Down);
}

TEST_F(LoadingCoverTest, LiftsAtItsCapWhenAPictureNeverGetsReadyAndANamedClickWaitsForIt) {
  open(true);
  GameObject* stuck = world().createObject("stuck", world().find("Btn"));  // under the cover
  stuck->addComponent<RectTransform>();
  stuck->addComponent<NeverReady>();
  int clicks = 0;
  world().find("Btn")->getComponent<Button>()->addListener([&] { ++clicks; });
  // A click and a finger's press both wait for the cover.
  ScriptPlayer script(parsePointerScript("click Btn\npress 0 0\nrelease\n").commands);
  eng->setFrameHook([&] { script.tick(*eng); });

  frame();
  ASSERT_TRUE(cover->up());
  const double upAt = Time::unscaledTime();
  while (cover->up() && Time::unscaledTime() - upAt < 3) frame();
  const double upFor = Time::unscaledTime() - upAt;
  EXPECT_GE(upFor, 1.5 - 0.05) << "lifted before its cap while a picture was not ready";
  EXPECT_LE(upFor, 1.5 + 0.05) << "stayed up past its cap";
  EXPECT_EQ(clicks, 0) << "the script clicked under the cover";
  for (int i = 0; i < 8 && !script.finished(); ++i) frame();
  EXPECT_TRUE(script.finished());
  EXPECT_TRUE(script.warnings().empty());
  EXPECT_EQ(clicks, 1) << "the script's click was lost under the cover";
  eng->setFrameHook({});
}

}  // namespace
