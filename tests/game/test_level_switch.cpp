// The switch to the next level: by the time the half-second cover lifts, the new level's pictures
// and texts are drawn and sent, so the first frame without the cover draws nothing for the first
// time; and the play scene opened from the splash finds its level drawn ahead. A scene switch (the
// menu from the play scene, a chapter from the menu) is hidden the same way by the scene's loading
// cover.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <thread>
#include <typeinfo>

#include "engine/app/screen_points.h"
#include "engine/core/frame_probe.h"
#include "engine/input/input.h"
#include "engine/ui/loading_cover.h"
#include "engine/object/world.h"
#include "engine/render/art_prefetch.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/warm_pacer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/constant.h"
#include "game/core/types.h"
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
  // Next into `level`, through the frames under the cover, paced as a window paces them; what the
  // first uncovered frame spent (nullopt when the cover never lifted).
  std::optional<std::array<double, FrameProbe::kCount>> switchTo(int level) {
    prefs().setInt(game::Constant::CURRENTLEVEL, level);
    gpm()->ClickButtonNext();
    if (!covered()) return std::nullopt;
    for (int i = 0; i < 60; ++i) {
      // Real time for the worker between frames, as a window gives it (more: a sanitized build
      // draws slowly).
      for (int w = 0; w < 15 && engine::ArtPrefetch::get().pending() > 0; ++w)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      FrameProbe::take();
      frames(1);
      if (!covered()) {
        auto spent = FrameProbe::take();
        frames(200);  // the coins of this Next land and the counter counts up (a text per frame)
        return spent;
      }
    }
    return std::nullopt;
  }
};

TEST_F(LevelSwitchTest, TheFirstFrameAfterTheCoverDrawsNothingForTheFirstTime) {
  boot([&] { skipFirstTips(); });
  // Levels of each kind of switch: a Draw level (hint markers made at start), a Delete level, a
  // Search level with hidden items.
  for (int level : {1, 5, 11}) {
    SCOPED_TRACE(level);
    auto spent = switchTo(level);  // also lets the coins of this Next land before the next
    ASSERT_TRUE(spent.has_value()) << "the cover never lifted";
    EXPECT_EQ((*spent)[FrameProbe::Svg], 0.0) << "a picture was drawn for the first time on the first uncovered frame";
    EXPECT_EQ((*spent)[FrameProbe::Text], 0.0) << "a text was rasterised for the first time on the first uncovered frame";
    ASSERT_NE(game::LevelManager::Instance(), nullptr);
  }
}

// The menu opened from the play scene, then a chapter from the menu: each scene's first frames show
// its loading cover while its pictures are drawn, the first frame without it draws nothing for the
// first time, and the menu's buttons work once it lifted.
TEST_F(LevelSwitchTest, TheMenuAndAChapterOpenUnderTheirLoadingCoverAndTheButtonsWorkAfter) {
  boot([&] {
    skipFirstTips();
    prefs().setInt(std::string(game::Constant::UnlockChapter) + game::chapterName(static_cast<game::Chapter>(0)), 1);
  });
  frames(100);
  auto click = [&](const std::string& name) {
    auto at = engine::screenCenterOfNamed(*eng, name);
    if (!at) return false;
    eng->input().injectPress(*at);
    frames(1);
    eng->input().injectRelease();
    frames(1);  // the release clicks: the scene is loaded and its first frame drawn
    return true;
  };
  auto coverUp = [&] { return engine::LoadingCover::anyHolding(world()); };
  // Through the cover's frames, paced as a window paces them; true once it lifted.
  auto lifts = [&](const char* what) {
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(engine::ArtPrefetch::get().pending() > 0 ? 20 : 2));
      FrameProbe::take();
      frames(1);
      if (!coverUp()) {
        auto spent = FrameProbe::take();
        EXPECT_EQ(spent[FrameProbe::Svg], 0.0) << what << ": a picture was drawn for the first time on the first uncovered frame";
        EXPECT_EQ(spent[FrameProbe::Text], 0.0) << what << ": a text was rasterised for the first time on the first uncovered frame";
        frames(20);  // the fade
        return true;
      }
    }
    return false;
  };

  // The fades' frames are drawn from a kept frame under the cover: each must come out as the whole frame.
  eng->renderer().setVerifyFrameCache(true);
  ASSERT_TRUE(click("btnSetting"));
  frames(60);
  ASSERT_TRUE(click("btnMenu"));
  ASSERT_EQ(world().currentScene().name(), "Menu1");
  EXPECT_TRUE(coverUp()) << "the menu's pictures were not being drawn";
  ASSERT_TRUE(lifts("menu"));

  ASSERT_TRUE(click("BtnChapter0"));
  ASSERT_EQ(world().currentScene().name(), "GamePlay") << "the chapter button did nothing after the cover lifted";
  EXPECT_EQ(game::GameManager::Instance()->currentChapter, static_cast<game::Chapter>(0));
  EXPECT_TRUE(coverUp()) << "the chapter level's pictures were not being drawn";
  ASSERT_TRUE(lifts("chapter"));
  EXPECT_NE(game::LevelManager::Instance(), nullptr);
  EXPECT_EQ(eng->renderer().cacheMismatches(), 0);
}

// The glass of the Search levels is not part of any level: after levels of other modes its
// screen-size copy has let its SDL texture go, and it must be drawn again under the cover.
TEST_F(LevelSwitchTest, AGlassBackAfterLevelsOfOtherModesIsDrawnUnderTheCover) {
  boot([&] { skipFirstTips(); });
  for (int level : {5, 1, 2, 4, 7, 11, 3, 12}) {  // Search, six levels without a glass, Search
    SCOPED_TRACE(level);
    auto spent = switchTo(level);
    ASSERT_TRUE(spent);
    EXPECT_EQ((*spent)[FrameProbe::Svg], 0.0) << "a picture was drawn on the first uncovered frame";
  }
}

// However dear the warm pieces are thought to be (one a frame, then), the half second of cover
// is enough for all of them: the first uncovered frame draws and lays out nothing.
TEST_F(LevelSwitchTest, PacedWarmLeavesNothingForTheFirstUncoveredFrame) {
  boot([&] { skipFirstTips(); });
  for (int level : {11, 12, 13}) {
    SCOPED_TRACE(level);
    for (std::type_index kind : {std::type_index(typeid(engine::Text)), std::type_index(typeid(engine::Image)),
                                 std::type_index(typeid(engine::SpriteRenderer))})
      for (int i = 0; i < 8; ++i) engine::WarmPacer::learn(kind, 1000);
    auto spent = switchTo(level);
    ASSERT_TRUE(spent);
    EXPECT_EQ((*spent)[FrameProbe::Svg], 0.0) << "a picture was drawn on the first uncovered frame";
    EXPECT_EQ((*spent)[FrameProbe::Text], 0.0) << "a text was rasterised on the first uncovered frame";
  }
  engine::WarmPacer::reset();
}

}  // namespace
