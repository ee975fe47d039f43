// The switch to the next level: by the time the half-second cover lifts, the new level's pictures
// and texts are drawn and sent, so the first frame without the cover draws nothing for the first
// time; and the play scene opened from the splash finds its level drawn ahead.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/frame_probe.h"
#include "engine/object/world.h"
#include "engine/render/art_prefetch.h"
#include "game/core/constant.h"
#include "game/levels/level_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::FrameProbe;

class LevelSwitchTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    game::registerAllComponents();
    engine::EngineConfig cfg = gameConfig();
    cfg.renderEveryFrame = true;  // drawn every frame, as in a window
    start(cfg);
    FrameProbe::setEnabled(true);
  }
  void TearDown() override {
    FrameProbe::setEnabled(false);
    GameTest::TearDown();
  }
  bool covered() {
    engine::GameObject* c = world().find("transitionNext");
    return c && c->activeSelf();
  }
};

TEST_F(LevelSwitchTest, TheFirstFrameAfterTheCoverDrawsNothingForTheFirstTime) {
  boot([&] { skipFirstTips(); });
  // Levels of each kind of switch: a Draw level (hint markers made at start), a Delete level, a
  // Search level with hidden items.
  for (int level : {1, 5, 11}) {
    SCOPED_TRACE(level);
    prefs().setInt(game::Constant::CURRENTLEVEL, level);
    gpm()->ClickButtonNext();
    ASSERT_TRUE(covered());
    bool lifted = false;
    for (int i = 0; i < 60 && !lifted; ++i) {
      // Real time for the worker between frames, as a window gives it (more: a sanitized build
      // draws slowly).
      for (int w = 0; w < 15 && engine::ArtPrefetch::get().pending() > 0; ++w)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      FrameProbe::take();
      frames(1);
      if (!covered()) {
        lifted = true;
        auto spent = FrameProbe::take();
        EXPECT_EQ(spent[FrameProbe::Svg], 0.0) << "a picture was drawn for the first time on the first uncovered frame";
        EXPECT_EQ(spent[FrameProbe::Text], 0.0) << "a text was rasterised for the first time on the first uncovered frame";
      }
    }
    ASSERT_TRUE(lifted);
    ASSERT_NE(game::LevelManager::Instance(), nullptr);
    frames(200);  // the coins of this Next land and the counter counts up (a text per frame) before the next

  }
}

}  // namespace
