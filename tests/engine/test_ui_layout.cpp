// Canvas scaling and anchored rects: where elements land on screens of different shapes, and how
// the transform, the anchors and the parent rect relate.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/test_ui_support.h"

using namespace engine;
using ui_test::UiTest;

namespace {

// A top bar hanging from the top edge, an icon at its left end, and a strip stretched along the
// bottom edge.
const char* kLayout = R"({"objects": [
  {"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Top", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
        "pivot": [0.5, 1], "sizeDelta": [400, 100], "anchoredPosition": [0, -50]}],
     "children": [
       {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
           "pivot": [0, 0.5], "sizeDelta": [80, 80], "anchoredPosition": [10, 0]}]}]},
    {"name": "Strip", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
        "pivot": [0.5, 0], "sizeDelta": [-40, 200], "anchoredPosition": [0, 20]}]}
  ]}]})";

// Lower-left corner and size of a UI object, in screen pixels.
struct ScreenBox {
  float x, y, w, h;
};

ScreenBox screenBox(RectTransform* rt) {
  auto c = rt->worldCorners();
  Canvas* cv = rt->canvas();
  Vec2 lo = cv->canvasToScreen(c[0]), hi = cv->canvasToScreen(c[2]);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

TEST_F(UiTest, AnchoredElementsKeepTheirEdgesOnEveryScreen) {
  struct Case {
    const char* profile;
    const char* object;
    ScreenBox expected;
  };
  // Tablet: 1536 px wide at scale 1536/1080, so the canvas is 1080 x 1440 units.
  const float k = 1536.0f / 1080.0f;
  const Case cases[] = {
      {"phone", "Top", {340, 1920 - 150, 400, 100}},
      {"notch", "Top", {340, 2400 - 150, 400, 100}},
      {"tablet", "Top", {768 - 200 * k, 2048 - 150 * k, 400 * k, 100 * k}},
      {"phone", "Icon", {350, 1920 - 140, 80, 80}},
      {"notch", "Icon", {350, 2400 - 140, 80, 80}},
      {"phone", "Strip", {20, 20, 1040, 200}},
      {"notch", "Strip", {20, 20, 1040, 200}},
      {"tablet", "Strip", {20 * k, 20 * k, 1040 * k, 200 * k}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " " + c.object);
    useDevice(c.profile);
    ASSERT_TRUE(build(kLayout)) << lastError;
    ScreenBox b = screenBox(get<RectTransform>(c.object));
    EXPECT_NEAR(b.x, c.expected.x, 0.5f);
    EXPECT_NEAR(b.y, c.expected.y, 0.5f);
    EXPECT_NEAR(b.w, c.expected.w, 0.5f);
    EXPECT_NEAR(b.h, c.expected.h, 0.5f);
  }
}

TEST_F(UiTest, ScaleFactorFollowsTheMatchRule) {
  struct Case {
    const char* profile;
    float match;
    float scale;
  };
  const Case cases[] = {
      {"phone", 0, 1},
      {"phone", 1, 1},
      {"notch", 0, 1},
      {"notch", 1, 2400.0f / 1920.0f},
      {"notch", 0.5f, std::sqrt(2400.0f / 1920.0f)},
      {"small", 0, 720.0f / 1080.0f},
      {"tablet", 1, 2048.0f / 1920.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " match " + std::to_string(c.match));
    useDevice(c.profile);
    GameObject* go = world().createObject("UI");
    auto* canvas = go->addComponent<Canvas>();
    canvas->setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    Vec2 screen = Canvas::screenSize();
    // The canvas covers the screen exactly, centred on the origin.
    EXPECT_NEAR(canvas->size().x * c.scale, screen.x, 1e-2f);
    EXPECT_NEAR(canvas->size().y * c.scale, screen.y, 1e-2f);
    Vec2 corner = canvas->canvasToScreen({canvas->rect().x, canvas->rect().y});
    EXPECT_NEAR(corner.x, 0, 1e-2f);
    EXPECT_NEAR(corner.y, 0, 1e-2f);
    Vec2 p{123, 456};
    Vec2 back = canvas->canvasToScreen(canvas->screenToCanvas(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

TEST_F(UiTest, TransformPositionIsThePivotAndAnchoredPositionReadsItBack) {
  ASSERT_TRUE(build(kLayout)) << lastError;
  auto* top = get<RectTransform>("Top");
  // Top's pivot sits 50 units below the canvas's top edge (960 on the reference screen).
  EXPECT_EQ(top->transform().localPosition().xy(), (Vec2{0, 910}));
  // Moving the transform (as a tween does) moves the element and its anchored position.
  top->transform().setLocalPosition({30, 800, 0});
  EXPECT_EQ(top->anchoredPosition(), (Vec2{30, -160}));
  EXPECT_NEAR(screenBox(top).x, 340 + 30, 1e-3f);
  top->setAnchoredPosition({0, -50});
  EXPECT_EQ(top->transform().localPosition().xy(), (Vec2{0, 910}));
}

TEST_F(UiTest, ParentRectChangesKeepTheAnchoredPosition) {
  ASSERT_TRUE(build(kLayout)) << lastError;
  auto* top = get<RectTransform>("Top");
  auto* icon = get<RectTransform>("Icon");
  // Widen the bar: the icon stays 10 units from its left edge, which moved 100 units left.
  top->setSizeDelta({600, 100});
  EXPECT_EQ(icon->anchoredPosition(), (Vec2{10, 0}));
  EXPECT_NEAR(screenBox(icon).x, 240 + 10, 1e-3f);
  // Changing anchors keeps the anchored position too: now hanging from the bar's right end.
  icon->setAnchorMin({1, 0.5f});
  icon->setAnchorMax({1, 0.5f});
  EXPECT_EQ(icon->anchoredPosition(), (Vec2{10, 0}));
  EXPECT_NEAR(screenBox(icon).x, 840 + 10, 1e-3f);
}

TEST_F(UiTest, RotationAndScaleApplyToDrawingAndHits) {
  ASSERT_TRUE(build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Popup", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]}]}]}]})"))
      << lastError;
  auto* popup = get<RectTransform>("Popup");
  Transform& t = popup->transform();
  const Vec2 centre{540, 960};
  struct Case {
    float rotation, scale;
    Vec2 point;
    bool inside;
  };
  const Case cases[] = {
      {0, 1, centre + Vec2{190, 0}, true},
      {0, 1, centre + Vec2{0, 60}, false},
      {0, 0.5f, centre + Vec2{190, 0}, false},  // half size: 100 units each side
      {0, 0.5f, centre + Vec2{90, 20}, true},
      {90, 1, centre + Vec2{0, 190}, true},     // turned upright
      {90, 1, centre + Vec2{190, 0}, false},
      {0, 0, centre, false},                    // a popup about to grow in catches nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rotation " + std::to_string(c.rotation) + " scale " + std::to_string(c.scale));
    t.setLocalRotation(c.rotation);
    t.setLocalScale({c.scale, c.scale, 1});
    EXPECT_EQ(popup->containsScreenPoint(c.point), c.inside);
  }
  t.setLocalRotation(0);
  t.setLocalScale({0.5f, 0.5f, 1});
  auto corners = popup->worldCorners();
  EXPECT_EQ(corners[0], (Vec2{-100, -25}));
  EXPECT_EQ(corners[2], (Vec2{100, 25}));
}

TEST_F(UiTest, MalformedUiFieldsFailTheLoadWithThePlace) {
  struct Case {
    const char* components;
    const char* message;
  };
  const Case cases[] = {
      {R"([{"type": "Image", "fillMethod": "Diagonal"}])", "fillMethod"},
      {R"([{"type": "Image", "border": [1, 2]}])", "border"},
      {R"([{"type": "Text", "alignment": "Centre"}])", "alignment"},
      {R"([{"type": "RectTransform", "anchoredPosition": "top"}])", "anchoredPosition"},
      {R"([{"type": "Button", "onClick": [{"target": {"ref": "nowhere"}, "component": "Button", "method": "X"}]}])", "onClick"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    std::string doc = std::string(R"({"objects": [{"name": "Bad", "components": )") + c.components + "}]}";
    EXPECT_FALSE(build(doc));
    EXPECT_NE(lastError.find("test.json"), std::string::npos) << lastError;
    EXPECT_NE(lastError.find(c.message), std::string::npos) << lastError;
    EXPECT_EQ(find("Bad"), nullptr);
  }
}
