// The frame cache draws again only the parts of a frame that changed. Played for real, with the
// line, the glass, the eraser, dragged items, tweens, popups and the win, every frame must be the
// one a frame drawn whole gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/pointer_script.h"
#include "engine/assets/asset_loader.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "game/core/constant.h"
#include "tests/support/game_fixture.h"

using testing_support::GameTest;

namespace {

class FrameCacheTest : public GameTest {};

TEST_F(FrameCacheTest, EveryFrameOfPlayedLevelsIsTheWholeFrame) {
  // One level of each mode, played with its own solution from a fresh start, then its win.
  struct Case {
    int level;
    const char* mode;
  };
  const Case cases[] = {{1, "Draw"}, {3, "Drag"}, {5, "Search"}, {6, "Delete"}, {8, "Xray"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + " (" + c.mode + ")");
    engine::EngineConfig cfg;
    cfg.dataDir = data.path() + "/level" + std::to_string(c.level);
    cfg.quietLog = true;
    cfg.renderEveryFrame = true;
    start(cfg);
    std::string err;
    auto doc = engine::Assets::get().loadJson("Levels/Level" + std::to_string(c.level) + ".json", err);
    ASSERT_TRUE(doc) << err;
    auto script = engine::parsePointerScript(doc->value("solution", ""));
    prefs().setInt(game::Constant::CURRENTLEVEL, c.level);
    engine::ScriptPlayer player(script.commands);
    eng->setFrameHook([&] { player.tick(*eng); });
    engine::Renderer& r = eng->renderer();
    r.setVerifyFrameCache(true);
    ASSERT_TRUE(world().loadScene("Boot"));
    int frames = 0, held = 0, partial = 0;
    for (; !player.finished() && frames < 50 * 60; ++frames) {
      eng->step();
      if (!engine::Input::pointerHeld()) continue;
      ++held;
      partial += r.lastRedrawnShare() < 1;
    }
    for (int i = 0; i < 120; ++i) eng->step();  // the win: effects, the success picture, Next
    eng->setFrameHook(nullptr);
    EXPECT_EQ(r.cacheMismatches(), 0);
    EXPECT_GT(partial, held / 2) << "most frames with the finger down draw only what changed";
    EXPECT_GT(prefs().getInt(game::Constant::MAXLEVEL, 1), c.level) << "the solution wins";
  }
}

}  // namespace
