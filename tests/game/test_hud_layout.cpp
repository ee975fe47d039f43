// The play scene's interface on every device profile: no element covers another, and every one
// stays on the screen and inside the safe area (clear of the notch and the gesture bar), while a
// level is played and once it is won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/device_profile.h"
#include "engine/assets/component_registry.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/constant.h"
#include "game/levels/level_manager.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

namespace {

struct Box {
  std::string name;
  float x0, y0, x1, y1;  // screen pixels, origin bottom-left
};

class HudLayoutTest : public GameTest {
 protected:
  void bootOn(const std::string& profile, int level) {
    restart(profile);
    boot([&] {
      prefs().setInt(Constant::CURRENTLEVEL, level);
      skipFirstTips();
    });
  }
  // The screen box of each named interface element that is shown.
  std::vector<Box> shown(const std::vector<std::string>& paths) {
    std::vector<Box> out;
    // The interface hangs from the safe-area rect of the play scene's canvas.
    engine::GameObject* ui = world().find("SafeArea");
    for (const auto& p : paths) {
      engine::GameObject* o = ui ? ui->findChild(p) : nullptr;
      if (!o || !o->activeInHierarchy()) continue;
      auto* rt = o->getComponent<engine::RectTransform>();
      if (!rt) continue;
      auto c = rt->worldCorners();
      engine::Canvas* cv = rt->canvas();
      engine::Vec2 lo = cv->canvasToScreen(c[0]), hi = cv->canvasToScreen(c[2]);
      out.push_back({p, lo.x, lo.y, hi.x, hi.y});
    }
    return out;
  }
  void expectClear(const std::vector<Box>& boxes) {
    // Inside the safe area once the play scene places its interface there; on the screen always.
    const bool safeAreaPlaced = engine::ComponentRegistry::global().find("ChangeSaveArea") != nullptr;
    const engine::IntRect full{0, 0, eng->config().device.width, eng->config().device.height};
    const engine::IntRect safe = safeAreaPlaced ? eng->platform().safeArea() : full;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      EXPECT_TRUE(a.x0 >= safe.x - 0.5f && a.y0 >= safe.y - 0.5f && a.x1 <= safe.x + safe.w + 0.5f &&
                  a.y1 <= safe.y + safe.h + 0.5f)
          << a.name << " leaves the safe area: [" << a.x0 << ", " << a.y0 << " .. " << a.x1 << ", " << a.y1 << "]";
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& b = boxes[j];
        bool overlap = a.x0 < b.x1 - 0.5f && b.x0 < a.x1 - 0.5f && a.y0 < b.y1 - 0.5f && b.y0 < a.y1 - 0.5f;
        EXPECT_FALSE(overlap) << a.name << " overlaps " << b.name;
      }
    }
  }
};

}  // namespace

TEST_F(HudLayoutTest, NothingOverlapsOrLeavesTheSafeAreaOnAnyProfile) {
  const std::vector<std::string> playing = {"Caption", "QuestPanel", "ModePanel0", "barcoin", "btnBuilding",
                                            "UI_Building", "btnHint"};
  const std::vector<std::string> won = {"Caption", "QuestPanel", "ModePanel0", "barcoin", "btnBuilding",
                                        "UI_Building", "LevelComplete", "WinMoment/LevelComplete",
                                        "btnNext", "btn_x2coin", "UINextBuilding"};
  for (const std::string& profile : engine::DeviceProfile::names()) {
    SCOPED_TRACE(profile);
    bootOn(profile, 4);
    if (HasFatalFailure()) return;
    auto boxes = shown(playing);
    EXPECT_GE(boxes.size(), 6u);
    expectClear(boxes);
    // The win, as it first shows and once the buttons are up.
    gpm()->levelManager->ShowSuccess();
    frames(26);
    expectClear(shown(won));
    frames(60);
    auto end = shown(won);
    EXPECT_GE(end.size(), 7u);
    expectClear(end);
  }
}
