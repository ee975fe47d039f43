// On every device profile, in every scene and with every panel and popup open, nothing the player
// reads or presses sits under a notch or a gesture bar: each shown button and text lies inside the
// screen's safe area (or wholly off the screen, like the islands not yet scrolled to).
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/device_profile.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/constant.h"
#include "game/effects/change_save_area.h"
#include "game/services/house_video_player.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

namespace {

class SafeAreaTest : public GameTest {
 protected:
  void bootOn(const std::string& profile, int level = 4) {
    restart(profile);
    boot([&] {
      prefs().setInt(Constant::CURRENTLEVEL, level);
      prefs().setInt(Constant::MAXLEVEL, level);
      skipFirstTips();
    });
  }
  // The shown buttons and texts that leave the safe area, as "path [box]" lines.
  std::vector<std::string> outside() {
    const engine::IntRect safe = eng->platform().safeArea();
    const float W = static_cast<float>(eng->config().device.width), H = static_cast<float>(eng->config().device.height);
    std::vector<std::string> bad;
    world().forEachObject([&](engine::GameObject& g) {
      if (!g.activeInHierarchy() || g.isPendingDestroy()) return;
      auto* text = g.getComponent<engine::Text>();
      bool readable = text && text->isActiveAndEnabled() && !text->text().empty() && text->color().a > 0.05f;
      bool pressable = g.getComponent<engine::Button>() != nullptr;
      if (!readable && !pressable) return;
      auto* rt = g.getComponent<engine::RectTransform>();
      engine::Canvas* cv = rt ? rt->canvas() : nullptr;
      if (!cv) return;
      auto c = rt->worldCorners();
      engine::Vec2 lo = cv->canvasToScreen(c[0]), hi = cv->canvasToScreen(c[2]);
      if (hi.x <= 0 || lo.x >= W || hi.y <= 0 || lo.y >= H) return;  // off the screen: not seen
      if (hi.x - lo.x < 1 || hi.y - lo.y < 1) return;                  // shrunk to nothing by an animation
      const float tol = 0.5f;
      if (lo.x >= safe.x - tol && lo.y >= safe.y - tol && hi.x <= safe.x + safe.w + tol && hi.y <= safe.y + safe.h + tol) return;
      std::ostringstream s;
      s << path(g) << " [" << lo.x << ", " << lo.y << " .. " << hi.x << ", " << hi.y << "]";
      bad.push_back(s.str());
    });
    return bad;
  }
  static std::string path(engine::GameObject& g) {
    std::string p = g.name();
    for (auto* t = g.transform().parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
  }
  void expectInside(const std::string& what) {
    for (const std::string& b : outside()) ADD_FAILURE() << eng->config().device.name << ", " << what << ": " << b;
  }
  void show(const char* name, bool on) {
    engine::GameObject* o = nullptr;  // inactive ones too
    world().forEachObject([&](engine::GameObject& g) {
      if (!o && g.name() == name && !g.isPendingDestroy()) o = &g;
    });
    ASSERT_NE(o, nullptr) << name;
    o->setActive(on);
  }
};

}  // namespace

TEST_F(SafeAreaTest, EveryCanvasOfEverySceneCarriesItsSafeArea) {
  bootOn("notch");
  // The play scene, with the island panel and the house video made as the player would make them.
  gpm()->BTn_building();
  frames(2);
  int canvases = 0, kept = 0;
  world().forEachObject([&](engine::GameObject& g) {
    if (!g.getComponent<engine::Canvas>()) return;
    ++canvases;
    kept += g.getComponent<ChangeSaveArea>() != nullptr;
  });
  EXPECT_GE(canvases, 1);
  EXPECT_EQ(kept, canvases);
  EXPECT_NE(world().find("Pn_Building")->getComponent<ChangeSaveArea>(), nullptr) << "the island panel has its own";
  for (const char* scene : {"Boot", "Menu1", "Demo"}) {
    ASSERT_TRUE(world().loadScene(scene)) << scene;
    frames(2);
    // And every button of the scene has a name of its own, for pointer scripts.
    std::set<std::string> names;
    world().forEachObject([&](engine::GameObject& g) {
      if (g.getComponent<engine::Canvas>()) {
        EXPECT_NE(g.getComponent<ChangeSaveArea>(), nullptr) << scene << " " << g.name();
      }
      if (g.getComponent<engine::Button>()) {
        EXPECT_TRUE(names.insert(g.name()).second) << scene << ": two buttons named " << g.name();
      }
    });
  }
}

TEST_F(SafeAreaTest, NothingToReadOrPressSitsUnderTheNotchOrTheGestureBar) {
  for (const std::string& profile : engine::DeviceProfile::names()) {
    bootOn(profile);
    expectInside("playing");
    gpm()->ClickButtonSetting();
    frames(40);
    expectInside("settings open");
    for (int i = 0; i < 11; ++i) gpm()->Cheat();
    frames(2);
    expectInside("developer panel");
    gpm()->OpenPopupQuit();
    frames(40);
    expectInside("quit popup");
    gpm()->ClosePopupQuit();
    frames(40);
    for (const char* popup : {"popupRate", "popupCompleteChapter", "popupUnlockChapter", "commingSoon"}) {
      show(popup, true);
      frames(30);
      expectInside(popup);
      show(popup, false);
    }
    gpm()->BTn_building();
    frames(40);
    expectInside("island panel");
    show("PopupCoin", true);
    frames(30);
    expectInside("island panel, not enough coins");
    show("PopupCoin", false);
    // The house video over the play scene.
    {
      setenv("PI_ADS", "always", 1);
      restart();
      bootOn(profile);
      world().find("btnHint")->getComponent<engine::Button>()->click();
      frames(3);
      unsetenv("PI_ADS");
      if (world().findObjectOfType<HouseVideoPlayer>()) expectInside("house video");
      else ADD_FAILURE() << profile << ": the house video did not open";
    }
    ASSERT_TRUE(world().loadScene("Boot"));
    frames(3);
    expectInside("splash");
    ASSERT_TRUE(world().loadScene("Menu1"));
    frames(30);
    expectInside("menu");
    for (const char* popup : {"popupSetting", "popupUnlock"}) {
      show(popup, true);
      frames(30);
      expectInside(popup);
      show(popup, false);
    }
    restart();
  }
}
