// The Search and Xray glasses: steering, clamps, the interface rule, finding items once, the
// templates themselves and the magnifier's enlarged copy.
#include <memory>

#include "engine/physics/circle_collider_2d.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/glass.h"
#include "tests/game/test_drag_glass_support.h"

using namespace game;
using namespace drag_glass_test;

namespace {

// An item the glass can find: tagged, with an ItemSearch and a 1 × 1 box.
nlohmann::json item(const std::string& name, Vec2 p, bool tagged = true, bool searchable = true) {
  nlohmann::json comps = {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}};
  if (searchable) comps.push_back({{"type", "ItemSearch"}});
  auto o = object(name, p, comps);
  if (tagged) o["tag"] = "ObjectSearch";
  return o;
}

class GlassTest : public ModeScene {
 protected:
  // The play scene's glass (from its template, placed at (3, -4) as the mode set-up does) and
  // `objects` in a level of `mode`.
  void level(GameMode mode, nlohmann::json lm = nlohmann::json::object(), nlohmann::json objects = nlohmann::json::array()) {
    nlohmann::json glass = {{"template", mode == GameMode::Xray ? "prefabs/XrayGlass" : "prefabs/SearchGlass"},
                            {"name", "Glass"}, {"id", "Glass"}, {"position", {3, -4, 0}}};
    objects.push_back(glass);
    build(mode, lm, objects);
    glass_ = engine::Ref<engine::GameObject>(find("Glass"));
    ASSERT_TRUE(glass_);
  }
  LevelManager* lm() { return LevelManager::Instance(); }
  Vec2 glassPos() { return glass_->transform().position().xy(); }
  MoveGlass* steer() { return glass_->getComponent<MoveGlass>(); }
  // Holds the finger so that the glass settles with its centre on `w` (the glass sits at finger + Offset).
  void glassTo(Vec2 w) {
    press(w + Vec2{1.1f, -1.1f});
    hold(w + Vec2{1.1f, -1.1f}, 60);
    release();
  }
  engine::Ref<engine::GameObject> glass_;
};

TEST_F(GlassTest, ThePressFrameHoldsStillThenTheGlassTrailsTheFingerUpAndLeft) {
  for (GameMode mode : {GameMode::Search, GameMode::Xray}) {
    SCOPED_TRACE(int(mode));
    fresh();
    level(mode);
    EXPECT_EQ(MoveGlass::Instance.get(), steer());
    press({0, 0});  // anywhere on the play field: the glass need not be touched
    EXPECT_NEAR2(glassPos(), (Vec2{3, -4}), 1e-5f);
    hold({0, 0});
    EXPECT_NEAR2(glassPos(), Vec2::lerp({3, -4}, {-1.1f, 1.1f}, 0.25f), 1e-4f);
    hold({0, 0}, 60);
    EXPECT_NEAR2(glassPos(), (Vec2{-1.1f, 1.1f}), 1e-3f);
    EXPECT_FLOAT_EQ(glass_->transform().position().z, 0);
    release();
    // A new press starts from where the glass is, not from where the finger was.
    press({4, 4});
    hold({4, 4});
    EXPECT_NEAR2(glassPos(), Vec2::lerp({-1.1f, 1.1f}, {2.9f, 5.1f}, 0.25f), 1e-3f);
  }
}

TEST_F(GlassTest, TheGlassCentreStaysInsideThePlayArea) {
  struct Case { Vec2 finger; Vec2 rest; };
  const Case cases[] = {
      {{30, 0}, {6, 1.1f}},
      {{-30, 0}, {-6, 1.1f}},
      {{0, 40}, {-1.1f, 9.6f}},
      {{0, -40}, {-1.1f, -5.5f}},
      {{-30, -30}, {-6, -5.5f}},
      {{7, 8.4f}, {5.9f, 9.5f}},  // just inside
  };
  device = "tablet";
  fresh();
  level(GameMode::Search);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "finger at " << c.finger.x << ", " << c.finger.y);
    press(c.finger);
    hold(c.finger, 80);
    EXPECT_NEAR2(glassPos(), c.rest, 1e-3f);
    EXPECT_NEAR2(steer()->_cameraPos, c.rest, 1e-3f);
    release();
  }
}

TEST_F(GlassTest, APressThatBeginsOnTheInterfaceNeverSteers) {
  nlohmann::json ui = {{"name", "UI"}, {"components", {{{"type", "Canvas"}}}}, {"children", {
      {{"name", "Button"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {300, 300}}}, {{"type", "Image"}}}}}}}};
  level(GameMode::Search, nlohmann::json::object(), {ui});
  const Vec2 centre = screen({0, 0});
  pressScreen(centre);  // on the button
  hold({2, 6}, 40);      // then slides onto the picture
  EXPECT_NEAR2(glassPos(), (Vec2{3, -4}), 1e-5f);
  EXPECT_TRUE(steer()->clickUI);
  release();
  press({2, 6});  // a press on the picture does steer
  hold({2, 6}, 60);
  EXPECT_NEAR2(glassPos(), (Vec2{0.9f, 7.1f}), 1e-3f);
}

TEST_F(GlassTest, APressWhileNotPlayingNeverSteersEvenOncePlayingAgain) {
  struct Case { GameMode mode; GameState state; };
  const Case cases[] = {
      {GameMode::Search, GameState::Success},
      {GameMode::Xray, GameState::Win},
      {GameMode::Drag, GameState::Playing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " state " << int(c.state));
    fresh();
    level(GameMode::Search);
    press({0, 0});  // an earlier tap that was the glass's
    release();
    gpm()->gameMode = c.mode;
    gpm()->gameState = c.state;
    press({0, 0});
    hold({0, 0}, 10);
    EXPECT_NEAR2(glassPos(), (Vec2{3, -4}), 1e-5f);
    gpm()->gameMode = GameMode::Search;
    gpm()->gameState = GameState::Playing;
    hold({0, 0}, 10);  // the same press goes on
    EXPECT_NEAR2(glassPos(), (Vec2{3, -4}), 1e-5f);
    release();
  }
}

TEST_F(GlassTest, APressEndsARunningHintAndTheTutorialOverlays) {
  nlohmann::json tut = object("Tut", {0, 0});
  level(GameMode::Search, nlohmann::json::object(), {tut});
  gpm()->tutorial_lv11 = engine::Ref<engine::GameObject>(find("Tut"));
  gpm()->isShowHint = true;
  press({0, 0});
  EXPECT_FALSE(gpm()->isShowHint);
  EXPECT_FALSE(gpm()->tutorial_lv11->activeSelf());
}

TEST_F(GlassTest, SearchFindsEachTaggedItemOnceAndWinsWhenAllAreFound) {
  nlohmann::json def = {{"listObjectItem", {ref("A"), ref("B")}}, {"Destination", ref("Slots")}};
  nlohmann::json slots = object("Slots", {0, -8});
  slots["children"] = {object("Slot1", {0, 0}), object("Slot2", {0, 0})};
  level(GameMode::Search, def,
        {item("A", {-3, 4}), item("B", {3, 6}), item("Untagged", {-4, -2}, false, true),
         item("NoSearch", {3, 0}, true, false), slots});
  glassTo({-4, -2});
  glassTo({3, 0});
  EXPECT_EQ(lm()->countItem, 0) << "an untagged collider and one without ItemSearch are ignored";
  glassTo({-3, 4});
  EXPECT_EQ(lm()->countItem, 1);
  EXPECT_TRUE(find("A")->getComponent<ItemSearch>()->done);
  glassTo({-3, 4});  // back over the same spot (the item may still be flying off)
  EXPECT_EQ(lm()->countItem, 1);
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
  glassTo({3, 6});
  EXPECT_EQ(lm()->countItem, 2);
  wait(1.4f);
  EXPECT_NE(gpm()->gameState, GameState::Playing);  // Success, and by now win handling
  EXPECT_EQ(eng->platform().vibrationCount(), 1);
}

TEST_F(GlassTest, FindTestRules) {
  level(GameMode::Search, {{"listObjectItem", {ref("A")}}},
        {item("A", {-3, 4}), item("Untagged", {0, 4}, false, true), item("NoSearch", {3, 4}, true, false)});
  CheckMask* mask = glass_->getComponent<CheckMask>();
  ASSERT_NE(mask, nullptr);
  auto touch = [&](const char* name) {
    mask->onTriggerEnter2D(find(name)->getComponent<engine::Collider2D>());
    return lm()->countItem;
  };
  EXPECT_EQ(touch("Untagged"), 0);
  EXPECT_EQ(touch("NoSearch"), 0);
  EXPECT_EQ(touch("A"), 1);
  EXPECT_EQ(touch("A"), 1) << "found once";
  mask->onTriggerEnter2D(nullptr);  // nothing to look at: ignored
  // No finds once the level has left Playing (the glass may still glide over the picture).
  find("A")->getComponent<ItemSearch>()->done = false;
  gpm()->gameState = GameState::Success;
  EXPECT_EQ(touch("A"), 1);
}

TEST_F(GlassTest, XrayGlassGlidesToItsMarkAndSolvesTheLevel) {
  nlohmann::json def = {{"posSuccessXray", ref("Mark")}, {"listObjectRemove_Xray", {ref("Cover")}}};
  nlohmann::json cover = object("Cover", {2, 3}, {{{"type", "SpriteRenderer"}, {"maskInteraction", "VisibleOutsideMask"}}});
  level(GameMode::Xray, def, {item("Bone", {2, 3}), cover, object("Mark", {0, 5})});
  gpm()->modeXray_Glass = glass_;
  press({4, 1});
  hold({3.1f, 1.9f}, 60);  // glass centre towards (2, 3)
  EXPECT_TRUE(find("Bone")->getComponent<ItemSearch>()->done);
  release();
  wait(0.35f);
  EXPECT_NEAR2(glassPos(), (Vec2{0, 5}), 1e-3f);
  EXPECT_NE(gpm()->gameState, GameState::Playing);
  EXPECT_EQ(eng->platform().vibrationCount(), 1);
}

TEST_F(GlassTest, TemplatesCarryALensMaskATriggerAndAFrameOnTop) {
  for (const char* path : {"prefabs/SearchGlass", "prefabs/XrayGlass"}) {
    SCOPED_TRACE(path);
    auto res = engine::SceneLoader::instantiate(path, world(), nullptr);
    ASSERT_TRUE(res.ok()) << res.error;
    engine::GameObject* g = res.roots[0];
    EXPECT_NE(g->getComponent<MoveGlass>(), nullptr);
    EXPECT_NE(g->getComponent<CheckMask>(), nullptr);
    auto* col = g->getComponent<engine::CircleCollider2D>();
    ASSERT_NE(col, nullptr);
    EXPECT_TRUE(col->isTrigger());
    auto* lens = g->getComponent<engine::SpriteMask>();
    ASSERT_NE(lens, nullptr);
    EXPECT_FLOAT_EQ(lens->radius, 1.1f);
    EXPECT_LT(col->radius(), lens->radius) << "an item is found once it is well inside the lens";
    auto* frame = g->getComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->sprite()) << "the frame art loads";
    EXPECT_EQ(frame->maskInteraction, engine::SpriteMaskInteraction::None);
    EXPECT_GT(frame->sortingOrder, 7) << "drawn above the level, hint blinks included";
    EXPECT_EQ(MoveGlass::Instance.get(), g->getComponent<MoveGlass>());
  }
}

TEST_F(GlassTest, TheEnlargedCopyKeepsThePointUnderTheLensCentreInPlace) {
  nlohmann::json copy = object("Copy", {1, -2}, {{{"type", "GlassZoom"}, {"zoom", 2.0}}});
  level(GameMode::Search, nlohmann::json::object(), {copy});
  engine::GameObject* c = find("Copy");
  for (Vec2 centre : {Vec2{-2, 3}, Vec2{4, -1}, Vec2{1, -2}}) {
    SCOPED_TRACE(testing::Message() << centre.x << ", " << centre.y);
    glassTo(centre);
    Vec2 at = glassPos();
    frames(1);
    // The picture's point that lies under the centre (local point at - authored position) is drawn
    // there by the enlarged copy too.
    Vec2 local = at - Vec2{1, -2};
    Vec2 drawn = c->transform().position().xy() + local * c->transform().localScale().x;
    EXPECT_NEAR2(drawn, at, 1e-3f);
    EXPECT_FLOAT_EQ(c->transform().localScale().x, 2.0f);
  }
  glass_->setActive(false);
  frames(1);
  // Without a glass it lies over the picture.
  EXPECT_NEAR2(c->transform().position().xy(), (Vec2{1, -2}), 1e-5f);
  EXPECT_FLOAT_EQ(c->transform().localScale().x, 1.0f);
}

}  // namespace
