// Pointer events on the interface: clicks, what is on top, and whether the pointer is over the UI.
#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "tests/engine/test_ui_support.h"

using namespace engine;
using ui_test::UiTest;

namespace {

struct ClickCounter : Component {
  int total = 0;
  std::string said;
  void Add(int n) { total += n; }
  void Bump() { total += 1; }
  void Say(const std::string& s) { said = s; }
};

// Play (a button with a label) in the middle, Locked below it, a non-target picture at the top,
// an inactive button at the bottom, and two overlapping buttons on the right (Back under Front).
const char* kMenu = R"({"objects": [
  {"name": "Scores", "id": "scores", "components": [{"type": "UiTestCounter"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "Image"},
        {"type": "Button", "onClick": [
          {"target": {"ref": "scores"}, "component": "UiTestCounter", "method": "Add", "arg": 3},
          {"target": {"ref": "scores"}, "component": "UiTestCounter", "method": "Say", "arg": "play"}]}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [300, 80]},
        {"type": "Text", "text": "Play"}]}]},
    {"name": "Locked", "components": [{"type": "RectTransform", "sizeDelta": [400, 100], "anchoredPosition": [0, -300]},
        {"type": "Image"}, {"type": "Button", "interactable": false}]},
    {"name": "Banner", "components": [{"type": "RectTransform", "sizeDelta": [1000, 200], "anchoredPosition": [0, 800]},
        {"type": "Image", "raycastTarget": false}]},
    {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [400, 100],
        "anchoredPosition": [0, -800]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Back", "components": [{"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [400, 0]},
        {"type": "Image"}, {"type": "Button"}]},
    {"name": "Front", "components": [{"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [400, 0]},
        {"type": "Image"}, {"type": "Button"}]}
  ]}]})";

class PointerTest : public UiTest {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      ComponentRegistry::global()
          .add<ClickCounter>("UiTestCounter")
          .method("Add", &ClickCounter::Add)
          .method("Bump", &ClickCounter::Bump)
          .method("Say", &ClickCounter::Say);
      registered = true;
    }
    UiTest::SetUp();
    ASSERT_TRUE(build(kMenu)) << lastError;
    for (const char* name : {"Play", "Locked", "Hidden", "Back", "Front"})
      get<Button>(name)->addListener([this, name] { clicks[name]++; });
  }
  ClickCounter* scores() { return get<ClickCounter>("Scores"); }
  std::map<std::string, int> clicks;
  const Vec2 kPlay{540, 960}, kLocked{540, 660}, kBanner{540, 1760}, kHiddenSpot{540, 160}, kStack{940, 960},
      kEmpty{100, 400};
};

}  // namespace

TEST_F(PointerTest, ATapClicksTheButtonAndRunsItsCallsByName) {
  tap(kPlay);
  EXPECT_EQ(clicks["Play"], 1);
  EXPECT_EQ(scores()->total, 3);
  EXPECT_EQ(scores()->said, "play");
  // On its label (a raycast target of its own) the tap still belongs to the button.
  tap(kPlay + Vec2{100, 20});
  EXPECT_EQ(clicks["Play"], 2);
  // Press and release inside one frame, as a fast script may do.
  eng->input().injectPress(kPlay);
  eng->input().injectRelease();
  frames(1);
  EXPECT_EQ(clicks["Play"], 3);
}

TEST_F(PointerTest, AClickNeedsPressAndReleaseOverTheSameButton) {
  struct Case {
    const char* what;
    Vec2 pressAt, releaseAt;
    int playClicks;
  };
  const Case cases[] = {
      {"slide off", kPlay, kEmpty, 0},
      {"slide on", kEmpty, kPlay, 0},
      {"slide to another button", kPlay, kStack, 0},
      {"wobble within", kPlay, kPlay + Vec2{150, -80}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    press(c.pressAt);
    moveTo(c.releaseAt);
    release();
    EXPECT_EQ(clicks["Play"], c.playClicks);
    EXPECT_EQ(clicks["Front"] + clicks["Back"], 0);
  }
}

TEST_F(PointerTest, InactiveAndLockedButtonsDoNothing) {
  tap(kHiddenSpot);
  tap(kLocked);
  EXPECT_EQ(clicks["Hidden"], 0);
  EXPECT_EQ(clicks["Locked"], 0);
  // Hiding a button between press and release cancels the click.
  press(kPlay);
  find("Play")->setActive(false);
  release();
  EXPECT_EQ(clicks["Play"], 0);
  // Shown again and unlocked, both work.
  find("Play")->setActive(true);
  find("Hidden")->setActive(true);
  get<Button>("Locked")->setInteractable(true);
  tap(kPlay);
  tap(kHiddenSpot);
  tap(kLocked);
  EXPECT_EQ(clicks["Play"], 1);
  EXPECT_EQ(clicks["Hidden"], 1);
  EXPECT_EQ(clicks["Locked"], 1);
}

TEST_F(PointerTest, TheTopmostTargetTakesTheClick) {
  tap(kStack);
  EXPECT_EQ(clicks["Front"], 1);  // the later sibling is drawn on top
  EXPECT_EQ(clicks["Back"], 0);
  find("Front")->setSiblingIndex(0);
  tap(kStack);
  EXPECT_EQ(clicks["Back"], 1);
  // A canvas with a higher sorting order covers the first one wherever it has a target, even
  // though it comes first in the hierarchy.
  ASSERT_TRUE(build(R"({"objects": [{"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 5}],
      "children": [{"name": "Shield", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
        {"type": "Image"}, {"type": "Button"}]}]}]})"));
  find("Overlay")->setSiblingIndex(0);
  get<Button>("Shield")->addListener([this] { clicks["Shield"]++; });
  tap(kPlay);
  EXPECT_EQ(clicks["Shield"], 1);
  EXPECT_EQ(clicks["Play"], 0);
  get<Canvas>("Overlay")->setSortingOrder(-1);
  tap(kPlay);
  EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(PointerTest, PointerOverUiFollowsActiveRaycastTargets) {
  struct Case {
    const char* what;
    Vec2 at;
    bool over;
  };
  const Case cases[] = {
      {"button", kPlay, true},
      {"non-interactable button", kLocked, true},
      {"picture that is no raycast target", kBanner, false},
      {"inactive button", kHiddenSpot, false},
      {"nothing", kEmpty, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ui().isPointerOverUI(c.at), c.over);
  }
  // The pointer form reads the input position.
  moveTo(kPlay);
  EXPECT_TRUE(ui().isPointerOverUI());
  // A disabled graphic, a disabled canvas or an inactive canvas object are not over the UI.
  get<Image>("Locked")->setEnabled(false);
  EXPECT_TRUE(ui().isPointerOverUI(kLocked));  // the button's rect still catches it
  get<Button>("Locked")->setEnabled(false);
  EXPECT_FALSE(ui().isPointerOverUI(kLocked));
  get<Canvas>("UI")->setEnabled(false);
  EXPECT_FALSE(ui().isPointerOverUI(kPlay));
  get<Canvas>("UI")->setEnabled(true);
  find("UI")->setActive(false);
  EXPECT_FALSE(ui().isPointerOverUI(kPlay));
  find("UI")->setActive(true);
  EXPECT_TRUE(ui().isPointerOverUI(kPlay));
}

TEST_F(PointerTest, APressThatBeganOnTheUiIsKnownUntilItEnds) {
  press(kPlay);
  EXPECT_TRUE(ui().pressBeganOverUI());
  EXPECT_EQ(ui().pressedButton(), get<Button>("Play"));
  EXPECT_TRUE(get<Button>("Play")->isPressed());
  moveTo(kEmpty);  // dragged off: still a UI press, no longer drawn pressed
  EXPECT_TRUE(ui().pressBeganOverUI());
  EXPECT_FALSE(get<Button>("Play")->isPressed());
  release();
  EXPECT_TRUE(ui().pressBeganOverUI());  // the release frame still belongs to it
  frames(1);
  EXPECT_FALSE(ui().pressBeganOverUI());
  press(kEmpty);
  EXPECT_FALSE(ui().pressBeganOverUI());
  release();
}

TEST_F(PointerTest, AListenerMayDestroyItsButtonOrLoadOtherUi) {
  get<Button>("Play")->addListener([this] { world().destroy(find("UI")); });
  tap(kPlay);
  EXPECT_EQ(clicks["Play"], 1);
  frames(1);
  EXPECT_EQ(find("UI"), nullptr);
  EXPECT_FALSE(ui().isPointerOverUI(kPlay));
  tap(kPlay);  // nothing left to click; nothing breaks
  EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(PointerTest, CallsToAGoneTargetAreSkipped) {
  world().destroy(find("Scores"));
  frames(1);
  tap(kPlay);
  EXPECT_EQ(clicks["Play"], 1);  // the code listener still runs
}
