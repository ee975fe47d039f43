// Layout of the menu and the island panel on every device profile: the menu's logo globe stays
// below its title, and the island panel shows one island, with no edge of its neighbours, and its
// arrows over the open sea beside it.
#include <gtest/gtest.h>

#include "engine/core/device_profile.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/constant.h"
#include "game/meta/island_building.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

namespace {

struct ScreenBox {
  engine::Vec2 lo, hi;  // device pixels, origin bottom-left
};

class MenuIslandLayoutTest : public GameTest {
 protected:
  void startOn(const std::string& profile) { restart(profile); }
  ScreenBox uiBox(const char* name) {
    engine::GameObject* g = world().find(name);
    auto* rt = g ? g->getComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* cv = rt ? rt->canvas() : nullptr;
    if (!cv) {
      ADD_FAILURE() << name << " is not on a canvas";
      return {};
    }
    auto c = rt->worldCorners();
    return {cv->canvasToScreen(c[0]), cv->canvasToScreen(c[2])};
  }
  float width() const { return static_cast<float>(eng->config().device.width); }
  // A player at level 8, past the first tips, opens the island panel from the play scene.
  Pn_Building* openIslandPanel(const std::string& profile) {
    startOn(profile);
    boot([&] {
      prefs().setInt(Constant::CURRENTLEVEL, 8);
      prefs().setInt(Constant::FIRSTTUT_LV1, 1);
    });
    gpm()->BTn_building();
    frames(40);
    return world().findObjectOfType<Pn_Building>();
  }
};

}  // namespace

TEST_F(MenuIslandLayoutTest, TheMenuLogoSitsBelowTheTitleOnEveryProfile) {
  for (const std::string& profile : engine::DeviceProfile::names()) {
    SCOPED_TRACE(profile);
    startOn(profile);
    ASSERT_TRUE(world().loadScene("Menu1"));
    frames(30);
    engine::GameObject* logo = world().find("Logo");
    ASSERT_NE(logo, nullptr);
    auto* sr = logo->getComponent<engine::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    ASSERT_NE(engine::Camera::main(), nullptr);
    const engine::Rect b = sr->bounds();
    const float logoTop = engine::Camera::main()->worldToScreen(engine::Vec2{b.x, b.y + b.h}).y;
    const float logoBottom = engine::Camera::main()->worldToScreen(engine::Vec2{b.x, b.y}).y;
    EXPECT_LT(logoTop, uiBox("Title").lo.y) << "the logo runs under the title";
    EXPECT_GT(logoBottom, uiBox("BtnTapToStart").hi.y - 0.15f * (logoTop - logoBottom))
        << "the PLAY button covers more than the logo's island";
  }
}

TEST_F(MenuIslandLayoutTest, TheIslandPanelShowsOneIslandAndNoEdgeOfTheNext) {
  for (const std::string& profile : engine::DeviceProfile::names()) {
    SCOPED_TRACE(profile);
    Pn_Building* panel = openIslandPanel(profile);
    ASSERT_NE(panel, nullptr);
    for (int shown : {0, 1}) {
      panel->ShowIsland(shown, false);
      frames(2);
      for (int k = 0; k < 3; ++k) {
        const std::string name = "Island" + std::to_string(k);
        const ScreenBox box = uiBox(name.c_str());
        const bool onScreen = box.hi.x > 0 && box.lo.x < width();
        EXPECT_EQ(onScreen, k == shown) << name << " at x " << box.lo.x << " .. " << box.hi.x << " with island " << shown
                                        << " shown";
      }
    }
  }
}

// The arrows to the other islands lie inside the safe area and over open sea: no pixel of the
// shown island's picture (its shore, its halo, its trees) under either of them.
TEST_F(MenuIslandLayoutTest, TheIslandArrowsSitInTheSafeAreaClearOfTheIsland) {
  for (const std::string& profile : engine::DeviceProfile::names()) {
    SCOPED_TRACE(profile);
    Pn_Building* panel = openIslandPanel(profile);
    ASSERT_NE(panel, nullptr);
    panel->ShowIsland(1, false);  // the middle island: both arrows are shown
    frames(2);
    engine::GameObject* islandObj = world().find("Island1");
    ASSERT_NE(islandObj, nullptr);
    auto* image = islandObj->getComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite());
    const engine::Sprite& sprite = *image->sprite();
    const ScreenBox island = uiBox("Island1");
    const engine::IntRect safe = eng->config().device.safeArea;  // bottom-left origin, as the boxes
    for (const char* arrow : {"BtnPrevIsland", "BtnNextIsland"}) {
      SCOPED_TRACE(arrow);
      engine::GameObject* a = world().find(arrow);
      ASSERT_TRUE(a && a->activeInHierarchy());
      const ScreenBox box = uiBox(arrow);
      EXPECT_GE(box.lo.x, safe.x - 0.5f);
      EXPECT_LE(box.hi.x, safe.x + safe.w + 0.5f);
      EXPECT_GE(box.lo.y, safe.y - 0.5f);
      EXPECT_LE(box.hi.y, safe.y + safe.h + 0.5f);
      int covered = 0;
      for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
          const float x = box.lo.x + (box.hi.x - box.lo.x) * i / 8.0f;
          const float y = box.lo.y + (box.hi.y - box.lo.y) * j / 8.0f;
          const float u = (x - island.lo.x) / (island.hi.x - island.lo.x);
          const float v = (y - island.lo.y) / (island.hi.y - island.lo.y);
          if (u < 0 || u > 1 || v < 0 || v > 1) continue;
          const engine::IntRect r = sprite.rect();
          const int px = r.x + std::min(r.w - 1, static_cast<int>(u * r.w));
          const int py = r.y + std::min(r.h - 1, static_cast<int>(v * r.h));
          if (sprite.texture()->getPixel(px, py).a > 0.05f) ++covered;
        }
      }
      EXPECT_EQ(covered, 0) << "the arrow lies over the island's picture at " << covered << " of 81 points";
    }
  }
}
