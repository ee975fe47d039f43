// The interface's small effects: the counting number, the light sweep's parameters, the spin, the
// hide helpers, the safe-area rect and the frame-rate label.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/scene_loader.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/effects/change_save_area.h"
#include "game/effects/effect_up_score.h"
#include "game/effects/hide_helpers.h"
#include "game/effects/rotate.h"
#include "game/effects/shining.h"
#include "game/effects/show_fps.h"
#include "game/game_components.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using game::ChangeSaveArea;
using game::EffectUpScore;

namespace {

class PresentationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    game::registerAllComponents();
    EngineTest::SetUp();
  }
  void onDevice(int w, int h, IntRect safe) {
    EngineConfig cfg;
    cfg.device.name = "test";
    cfg.device.width = w;
    cfg.device.height = h;
    cfg.device.safeArea = safe;
    start(cfg);
  }
  void build(const std::string& json) {
    auto res = SceneLoader::build(nlohmann::json::parse(json), "test.json", world(), nullptr);
    ASSERT_TRUE(res.ok()) << res.error;
    frames(1);
  }
  GameObject* find(const std::string& name) {
    GameObject* found = nullptr;
    world().forEachObject([&](GameObject& g) {
      if (!found && g.name() == name && !g.isPendingDestroy()) found = &g;
    });
    return found;
  }
  // A counter text (font size 20, white) carrying the effect.
  EffectUpScore* counter(int timeEffect = 10) {
    build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Count", "components": [{"type": "RectTransform"},
          {"type": "Text", "text": "0", "font": "fonts/Quicksand-Bold.ttf", "fontSize": 20, "color": "#FFFFFF"},
          {"type": "EffectUpScore", "timeEffect": )" + std::to_string(timeEffect) + R"(}]}]}]})");
    return find("Count")->getComponent<EffectUpScore>();
  }
};

}  // namespace

TEST_F(PresentationTest, CountingUpTakesTwelveStepsSwellsByFiveAndLandsOnTheTargetAtRest) {
  EffectUpScore* fx = counter();
  ASSERT_NE(fx->myText, nullptr);
  EXPECT_EQ(fx->timeHalfEffect, 5);
  fx->StartEffect(100);
  std::vector<std::string> texts;
  std::vector<float> sizes;
  for (int i = 0; i < 12; ++i) {
    frames(1);
    texts.push_back(fx->myText->text());
    sizes.push_back(fx->myText->fontSize());
  }
  EXPECT_EQ(texts[0], "10");
  EXPECT_EQ(texts[1], "20");
  EXPECT_EQ(texts[2], "30");
  EXPECT_EQ(texts[9], "100");
  // The turning step and the one after it never show more than the target.
  EXPECT_EQ(texts[10], "100");
  EXPECT_EQ(texts[11], "100");
  EXPECT_EQ(sizes, (std::vector<float>{21, 22, 23, 24, 25, 25, 24, 23, 22, 21, 20, 20}));
  EXPECT_FALSE(fx->mesEffect);
  Color c = fx->myText->color();
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 1.0f);
  EXPECT_EQ(c.b, 1.0f);
  EXPECT_EQ(c.a, 1.0f);
  frames(3);
  EXPECT_EQ(fx->myText->text(), "100") << "a finished effect leaves the text alone";
}

TEST_F(PresentationTest, CountingFromAGivenNumberAndShorterEffects) {
  EffectUpScore* fx = counter();
  fx->StartEffect(50, 40);
  frames(1);
  EXPECT_EQ(fx->myText->text(), "41");
  frames(1);
  EXPECT_EQ(fx->myText->text(), "42");
  frames(10);
  EXPECT_EQ(fx->myText->text(), "50");
  EXPECT_FALSE(fx->mesEffect);
  // A balance at the top of the int range (a float rounds it up past the range) ends on it exactly.
  fx->StartEffect(2147483647.0f, 2147483642.0f);
  frames(12);
  EXPECT_EQ(fx->myText->text(), "2147483647");
}

TEST_F(PresentationTest, SevenStepsMakeHalvesOfThree) {
  EffectUpScore* fx = counter(7);
  EXPECT_EQ(fx->timeHalfEffect, 3);
  fx->StartEffect(70);
  int steps = 0;
  float peak = 0;
  while (fx->mesEffect && steps < 50) {
    frames(1);
    ++steps;
    peak = std::max(peak, fx->myText->fontSize());
  }
  EXPECT_EQ(steps, 8);  // 3 rising, the turn, 3 falling, the final step
  EXPECT_EQ(peak, 26);  // 5 / 3 a step, the size rounded each time: 22, 24, 26
  EXPECT_EQ(fx->myText->text(), "70");
  EXPECT_EQ(fx->myText->fontSize(), 20);
}

TEST_F(PresentationTest, ANewCountMidwayAndAStopNeverLeaveTheTextSwollen) {
  EffectUpScore* fx = counter();
  fx->StartEffect(10, 0);
  frames(4);
  fx->StartEffect(30, 10);  // another coin lands while the first count runs
  frames(12);
  EXPECT_EQ(fx->myText->text(), "30");
  EXPECT_EQ(fx->myText->fontSize(), 20);
  fx->StartEffect(60, 30);
  frames(3);
  fx->StopEffect();  // the balance was spent meanwhile: whoever stops it writes the number
  fx->myText->setText("12");
  frames(12);
  EXPECT_EQ(fx->myText->text(), "12");
  EXPECT_EQ(fx->myText->fontSize(), 20);
  EXPECT_EQ(fx->myText->color().b, 1.0f);
}

TEST_F(PresentationTest, ShiningDrivesTheMaterialsOfBothPicturesAndStopsWhenHidden) {
  build(R"({"objects": [
      {"name": "Both", "components": [{"type": "SpriteRenderer", "sprite": "art/ui/coin.svg"}, {"type": "RectTransform"},
        {"type": "Image", "sprite": "art/ui/coin.svg"}, {"type": "Shining", "width": 0.3, "shiningTime": 0.5}]},
      {"name": "Neither", "components": [{"type": "Shining"}]}]})");
  GameObject* both = find("Both");
  auto* image = both->getComponent<Image>();
  auto* sprite = both->getComponent<SpriteRenderer>();
  auto controller = [](const Material& m) { return m.getFloat(Material::kTimeController, -1); };
  EXPECT_EQ(image->material().getFloat(Material::kWidth), 0.3f);
  EXPECT_EQ(sprite->material().getFloat(Material::kWidth), 0.3f);
  // The controller climbs with the frames' time, to 1 at the end of the sweep.
  float last = -1;
  for (int i = 0; i < 30; ++i) {
    float now = controller(image->material());
    EXPECT_GE(now, last);
    EXPECT_EQ(now, controller(sprite->material()));
    last = now;
    frames(1);
  }
  EXPECT_EQ(controller(image->material()), 1.0f);
  // It rests at the far side for a second, then sweeps again from the start.
  frames(35);
  EXPECT_EQ(controller(image->material()), 1.0f);
  frames(20);
  EXPECT_LT(controller(image->material()), 0.5f);
  // Hidden mid-sweep: the band is taken off, and nothing moves while hidden.
  both->setActive(false);
  EXPECT_EQ(controller(image->material()), 0.0f);
  frames(30);
  EXPECT_EQ(controller(image->material()), 0.0f);
  both->setActive(true);
  frames(5);
  EXPECT_GT(controller(image->material()), 0.0f);
  EXPECT_LT(controller(image->material()), 0.5f) << "shown again, a sweep starts from its beginning";
  frames(100);  // an object with no picture has nothing to sweep and does not mind
  SUCCEED();
}

TEST_F(PresentationTest, RotateTurnsAFullCircleIn3Point6SecondsAsAHorizontalSquash) {
  build(R"({"objects": [{"name": "Coin", "rotation": 15, "scale": 2, "components": [{"type": "Rotate"}]}]})");
  GameObject* coin = find("Coin");
  auto* spin = coin->getComponent<game::Rotate>();
  // 90 degrees on (0.9 s): seen edge on.
  frames(44);
  EXPECT_NEAR(spin->angle.y, 90, 0.01f);
  EXPECT_NEAR(coin->transform().localScale().x, 0, 1e-3f);
  // 180 degrees: the back, mirrored, at full width.
  frames(45);
  EXPECT_NEAR(coin->transform().localScale().x, -2, 1e-3f);
  frames(90);
  EXPECT_NEAR(std::fmod(spin->angle.y, 360.0f), 0, 0.05f);
  EXPECT_NEAR(coin->transform().localScale().x, 2, 1e-3f) << "3.6 s turned it all the way round";
  EXPECT_EQ(coin->transform().localScale().y, 2);
  EXPECT_EQ(coin->transform().localRotation(), 15) << "the flat rotation stays as it was";
}

TEST_F(PresentationTest, HideHelpersHideTheirOwnObject) {
  build(R"({"objects": [{"name": "A", "components": [{"type": "SetActive"}], "children": [{"name": "Child"}]},
                        {"name": "Gift", "components": [{"type": "BoxGiftProcess"}]}]})");
  find("A")->getComponent<game::SetActive>()->ActiveFalse();
  find("Gift")->getComponent<game::BoxGiftProcess>()->Hide();
  EXPECT_FALSE(find("A")->activeSelf());
  EXPECT_TRUE(find("Child")->activeSelf());
  EXPECT_FALSE(find("Gift")->activeSelf());
}

// ---------------------------------------------------------------- safe area

namespace {
const char* kSafeCanvas = R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"},
    {"type": "ChangeSaveArea", "SafeAreaRect": {"ref": "safe"}}], "children": [
      {"name": "Safe", "id": "safe", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}]}]}]})";
}

TEST_F(PresentationTest, SafeAreaAnchorsAreTheSafeAreasShareOfTheScreen) {
  struct Case {
    int w, h;
    IntRect safe;
    Vec2 min, max;
  } cases[] = {
      {1080, 2400, {0, 0, 1080, 2300}, {0, 0}, {1, 0.9583f}},
      {1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
      {1080, 2400, {0, 63, 1080, 2205}, {0, 0.02625f}, {1, 0.945f}},  // the notch profile
      {2400, 1080, {96, 0, 2208, 1080}, {0.04f, 0}, {0.96f, 1}},       // a phone on its side
  };
  for (const Case& c : cases) {
    onDevice(c.w, c.h, c.safe);
    build(kSafeCanvas);
    auto* rt = find("Safe")->getComponent<RectTransform>();
    EXPECT_NEAR(rt->anchorMin().x, c.min.x, 1e-4f) << c.safe.h;
    EXPECT_NEAR(rt->anchorMin().y, c.min.y, 1e-4f) << c.safe.h;
    EXPECT_NEAR(rt->anchorMax().x, c.max.x, 1e-4f) << c.safe.h;
    EXPECT_NEAR(rt->anchorMax().y, c.max.y, 1e-4f) << c.safe.h;
    // With zero offsets the rect covers exactly the safe area.
    auto corners = rt->worldCorners();
    Vec2 lo = rt->canvas()->canvasToScreen(corners[0]), hi = rt->canvas()->canvasToScreen(corners[2]);
    EXPECT_NEAR(lo.y, c.safe.y, 0.5f);
    EXPECT_NEAR(hi.y, c.safe.y + c.safe.h, 0.5f);
    EXPECT_NEAR(hi.x, c.safe.x + c.safe.w, 0.5f);
  }
}

TEST_F(PresentationTest, ASafeAreaChangeIsAppliedOnTheNextFrameAndAnUnchangedOneIsLeftAlone) {
  onDevice(1080, 2400, {0, 0, 1080, 2400});
  build(kSafeCanvas);
  auto* rt = find("Safe")->getComponent<RectTransform>();
  auto* keeper = find("UI")->getComponent<ChangeSaveArea>();
  // Someone moves the rect by hand: an unchanged safe area does not put it back.
  rt->setAnchorMax({0.5f, 0.5f});
  frames(3);
  EXPECT_EQ(rt->anchorMax().x, 0.5f);
  // The phone rotates or a bar appears: the next frame follows it.
  eng->platform().setSafeArea({0, 120, 1080, 2160});
  frames(1);
  EXPECT_EQ(keeper->lastSafeArea, (IntRect{0, 120, 1080, 2160}));
  EXPECT_NEAR(rt->anchorMin().y, 0.05f, 1e-5f);
  EXPECT_NEAR(rt->anchorMax().y, 0.95f, 1e-5f);
  EXPECT_EQ(rt->anchorMax().x, 1.0f);
}

TEST_F(PresentationTest, WithoutARectTheSafeAreaIsStillTracked) {
  onDevice(1080, 2400, {0, 63, 1080, 2205});
  build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}, {"type": "ChangeSaveArea"}]}]})");
  auto* keeper = find("UI")->getComponent<ChangeSaveArea>();
  EXPECT_EQ(keeper->lastSafeArea, (IntRect{0, 63, 1080, 2205}));
  eng->platform().setSafeArea({0, 0, 1080, 2400});
  frames(1);
  EXPECT_EQ(keeper->lastSafeArea, (IntRect{0, 0, 1080, 2400}));
}

// ---------------------------------------------------------------- frame-rate label

TEST_F(PresentationTest, TheFrameRateLabelShowsTheLastFramesRateTwiceASecond) {
  EXPECT_EQ(game::ShowFps::label(0.02f), "FPS: 50");
  EXPECT_EQ(game::ShowFps::label(0.0f), "FPS: --");
  build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Fps", "id": "fps", "components": [{"type": "RectTransform"},
        {"type": "Text", "text": "", "font": "fonts/Quicksand-Bold.ttf"}, {"type": "ShowFps", "textFPS": {"ref": "fps"}}]}]}]})");
  auto* text = find("Fps")->getComponent<Text>();
  frames(20);  // 0.4 s: not yet
  EXPECT_EQ(text->text(), "");
  frames(6);
  EXPECT_EQ(text->text(), "FPS: 50");  // the headless clock runs 0.02 s frames
}
