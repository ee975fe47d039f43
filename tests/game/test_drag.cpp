// The Drag mode's item: grab radius, smoothed and clamped follow, snap, move-out and the shake.
#include "game/levels/item_drag.h"

#include "engine/platform/platform.h"

#include "tests/game/test_drag_glass_support.h"

using namespace game;
using namespace drag_glass_test;

namespace {

// Drives a Drag level with simulated pointer input and checks where the item rests, what state the
// controller is in and how far the item is tilted. `level()` builds the scene through
// `ModeScene::build` and keeps a reference to the item; the tests then press, hold and release in
// world units, and each of those helpers advances the engine by at least one frame. A table-driven
// case has to call `fresh()` before `level()`, because the new engine replaces the world that the
// old `item_` belonged to.
class DragTest : public ModeScene {
 protected:
  // An item at `item` and its target at `target`.
  void level(Vec2 item, Vec2 target, bool moveOut = false) {
    // The refs are matched by id, and `object()` uses the object's name as its id, so these
    // strings must equal the names given to `object()` below.
    build(GameMode::Drag, {{"itemDrag", ref("Item")}, {"posSuccessDrag", ref("Target")}, {"moveOut", moveOut}},
          {object("Item", item, {{{"type", "ItemDrag"}}}), object("Target", target)});
    item_ = engine::Ref<engine::GameObject>(find("Item"));
  }
  // The item, also once the solved level has hidden it.
  ItemDrag* drag() { return item_->getComponent<ItemDrag>(); }
  Vec2 itemPos() { return item_->transform().position().xy(); }
  float angle() { return item_->transform().rotation(); }
  engine::Ref<engine::GameObject> item_;
};

TEST_F(DragTest, OnlyAPressWithinTheGrabRadiusMovesTheItem) {
  struct Case { Vec2 pressAt; bool grabs; };
  const Case cases[] = {
      {{3, 3}, true},        // on the item
      {{3 + 1.45f, 3}, true},
      {{3, 3 - 1.45f}, true},
      {{3 + 1.55f, 3}, false},
      {{3 + 1.1f, 3 + 1.1f}, false},  // 1.56 away diagonally
      {{-2, -4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "press at " << c.pressAt.x << ", " << c.pressAt.y);
    fresh();
    level({3, 3}, {-4, -4});
    // Pins the radius that the table straddles: 1.45 must grab and 1.55 must not, so a changed
    // default fails here first.
    EXPECT_FLOAT_EQ(drag()->distance, 1.5f);
    press(c.pressAt);
    EXPECT_EQ(drag()->move, c.grabs);
    // The item closes a quarter of the gap per frame, so after 30 frames about 2 * 0.75^30 =
    // 0.0004 of the two units is left, inside the 1e-3 tolerance below.
    hold(c.pressAt + Vec2{0, 2}, 30);
    Vec2 expected = c.grabs ? Vec2{3, 5} : Vec2{3, 3};  // the grab offset is kept
    EXPECT_NEAR2(itemPos(), expected, 1e-3f);
    release();
  }
}

TEST_F(DragTest, FollowCoversAQuarterOfTheWayEachFrameAndKeepsTheGrabOffset) {
  level({0, 0}, {-5, 8});
  press({0.5f, -0.5f});  // grabbed off-centre: the item sits at finger + (-0.5, 0.5)
  ASSERT_TRUE(drag()->move);
  EXPECT_NEAR2(itemPos(), (Vec2{0, 0}), 1e-5f);  // the press frame does not move it
  // Finger plus grab offset, which is (4, 4) here.
  Vec2 target = Vec2{4.5f, 3.5f} + Vec2{-0.5f, 0.5f};
  Vec2 expect{0, 0};
  for (int i = 0; i < 4; ++i) {
    hold({4.5f, 3.5f});
    expect = Vec2::lerp(expect, target, 0.25f);
    EXPECT_NEAR2(itemPos(), expect, 1e-4f);
    // `_cameraPos` holds the unsmoothed goal: it is at the target from the first held frame while
    // the item still trails behind.
    EXPECT_NEAR2(drag()->_cameraPos, target, 1e-4f);
  }
  // Four frames leave 0.75^4 = 0.316 of the 5.66 units, about 1.79.
  EXPECT_GT(Vec2::distance(itemPos(), target), 1.0f);  // a fast swipe visibly lags
  hold({4.5f, 3.5f}, 60);
  EXPECT_NEAR2(itemPos(), target, 1e-3f);
  EXPECT_FLOAT_EQ(item_->transform().position().z, 0);
}

TEST_F(DragTest, TheItemStopsAtThePlayAreaEdgesWhereverTheFingerGoes) {
  struct Case { Vec2 finger; Vec2 rest; };
  const Case cases[] = {
      {{25, 3}, {6, 3}},
      {{-25, 3}, {-6, 3}},
      {{3, 40}, {3, 9.6f}},
      {{3, -40}, {3, -5.5f}},
      {{30, -30}, {6, -5.5f}},
      {{5.9f, 9.5f}, {5.9f, 9.5f}},  // inside: no clamp
  };
  // Must come before `fresh()`, which reads `device` when it fills the engine config.
  device = "tablet";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "finger at " << c.finger.x << ", " << c.finger.y);
    fresh();
    level({3, 3}, {0, 0});  // never within 1.5 of the target on these paths
    press({3, 3});
    // Eighty quarter steps leave a fraction of about 1e-10 of the way, so the item rests exactly
    // on its limit and not merely near it.
    hold(c.finger, 80);
    EXPECT_NEAR2(itemPos(), c.rest, 1e-3f);
    EXPECT_EQ(gpm()->gameState, GameState::Playing);
    release();
  }
}

TEST_F(DragTest, DroppingNearTheTargetSnapsOnInAQuarterSecondThenWins) {
  level({4, 0}, {0, 1});
  press({4, 0});
  int framesToSnap = 0;
  // The distance to the target shrinks by a quarter per frame: 4.12, 3.09, 2.32, 1.74, 1.30. The
  // fourth frame is thus the first inside 1.5, which is why the checks below expect between 1.0
  // and 1.5. The cap ends the loop if the snap never comes.
  while (drag()->move && framesToSnap < 100) {
    hold({0, 1});
    ++framesToSnap;
  }
  ASSERT_FALSE(drag()->move);
  EXPECT_LE(Vec2::distance(itemPos(), {0, 1}), 1.5f);
  EXPECT_GT(Vec2::distance(itemPos(), {0, 1}), 1.0f);  // caught on entering the radius, not later
  EXPECT_EQ(gpm()->gameState, GameState::Playing);       // the glide comes first
  // Five frames are 0.1 s, so the quarter-second glide is still running here, and the wait that
  // follows carries it past its end.
  hold({-3, -3}, 5);  // the finger goes on; the item no longer follows it
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
  wait(0.25f);
  EXPECT_NEAR2(itemPos(), (Vec2{0, 1}), 1e-4f);
  EXPECT_EQ(gpm()->gameState, GameState::Success);
  EXPECT_FALSE(item_->activeSelf()) << "the solved level hides the item (hideItem)";
}

TEST_F(DragTest, AGrabNextToTheTargetSnapsAtOnce) {
  level({1, 0}, {0, 0});
  press({1, 0});
  // The press lands 1.0 from the target, inside the 1.5 radius, so the drag is over within the
  // press frame itself.
  EXPECT_FALSE(drag()->move);
  release();
  wait(0.3f);
  EXPECT_EQ(gpm()->gameState, GameState::Success);
}

TEST_F(DragTest, GrabbingAgainDuringTheSnapDoesNotWinTwice) {
  level({1, 0}, {0, 0});
  // With hiding off the item stays active after the win, so a second snap could still run to its
  // end and would show as a second vibration.
  find("Level")->getComponent<LevelManager>()->hideItem = false;
  press({1, 0});
  release();
  press({0.5f, 0});  // mid-glide, within reach of the item and of the target
  release();
  wait(0.3f);
  ASSERT_EQ(gpm()->gameState, GameState::Success);
  EXPECT_EQ(eng->platform().vibrationCount(), 1) << "one success, one vibration";
}

TEST_F(DragTest, MoveOutWinsOnlyOnceTheItemIsFarEnoughFromItsTarget) {
  // Item and target start on the same spot, which would snap at once in the normal mode; with
  // `moveOut` the distance has to grow instead.
  level({0, 0}, {0, 0}, /*moveOut=*/true);
  press({0, 0});
  hold({4, 0}, 80);  // 4.0 away: not enough
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
  release();
  EXPECT_NEAR2(itemPos(), (Vec2{4, 0}), 1e-3f);  // left where it is
  engine::Ref<engine::GameObject> item = item_;
  press({4, 0});
  float before = 0;
  for (int i = 0; i < 80 && gpm()->gameState == GameState::Playing; ++i) {
    // Read before the frame moves the item, so after the loop it holds the last position that did
    // not win. From 4 towards 5 the steps are 4.25, 4.44 and 4.58: `before` ends at 4.44 and the
    // win comes at 4.58.
    before = item->transform().position().x;
    hold({5, 0});
  }
  ASSERT_EQ(gpm()->gameState, GameState::Success);
  EXPECT_LT(before, 4.5f);
  EXPECT_GE(item->transform().position().x, 4.5f);
  EXPECT_FALSE(item->getComponent<ItemDrag>()->move);
}

TEST_F(DragTest, APressWhileNotPlayingOrInAnotherModeDoesNothing) {
  struct Case { GameMode mode; GameState state; };
  const Case cases[] = {
      {GameMode::Drag, GameState::Success},
      {GameMode::Drag, GameState::Win},
      {GameMode::Search, GameState::Playing},
      {GameMode::Draw, GameState::Playing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " state " << int(c.state));
    fresh();
    level({2, 2}, {0, 0});
    // Overridden after `level()`, because `build()` ends by setting the Drag mode and the Playing
    // state.
    gpm()->gameMode = c.mode;
    gpm()->gameState = c.state;
    press({2, 2});
    hold({5, 5}, 20);
    EXPECT_FALSE(drag()->move);
    EXPECT_NEAR2(itemPos(), (Vec2{2, 2}), 1e-5f);
    release();
  }
}

TEST_F(DragTest, TheItemWobblesWhenIdleAndOnReleaseButNeverWhileHeld) {
  level({3, 3}, {-4, -4});
  // Returns the largest tilt seen over the given time. It also moves the clock on, so the calls
  // below share one timeline: 2.9 s, then 4.9 s, then 5.4 s.
  auto maxWobble = [&](float seconds) {
    float m = 0;
    for (int i = 0; i < int(seconds / 0.02f); ++i) { frames(1); m = std::max(m, std::abs(angle())); }
    return m;
  };
  EXPECT_EQ(maxWobble(2.9f), 0) << "the first shake comes after 3 s";
  float idle = maxWobble(2.0f);
  EXPECT_GT(idle, 1.0f);
  EXPECT_LE(idle, 10.01f);
  EXPECT_NEAR(maxWobble(0.5f) , 0, 0.5f) << "fading out";
  // Held across the next due shake (at 9 s): no wobble.
  wait(9.0f - 5.4f - 0.5f);
  press({3, 3});
  float held = 0;
  // 150 frames are 3 s, from roughly 8.5 s to 11.5 s, which covers the shake due at 9 s.
  for (int i = 0; i < 150; ++i) { hold({3, 3}); held = std::max(held, std::abs(angle())); }
  EXPECT_EQ(held, 0);
  release();
  EXPECT_GT(maxWobble(1.0f), 1.0f) << "a release shakes at once";
  // Together with the second just measured this is 2.5 s after the release, long enough for that
  // shake to run out.
  wait(1.5f);
  EXPECT_NEAR(angle(), 0, 1e-3f) << "a shake ends on the resting angle";
}

}  // namespace
