// A tiny play scene for the Drag and glass tests: a camera, a bare GamePlayManager (its level
// template is absent, so the mode is set by the test), a LevelManager and whatever objects the test
// adds. The content dir is a temp dir holding only the glass templates and their art.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/scene_loader.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/level_manager.h"
#include "tests/support/engine_fixture.h"

namespace drag_glass_test {

using engine::Vec2;
using engine::Vec3;
namespace fs = std::filesystem;

class ModeScene : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    const fs::path src = PI_SOURCE_CONTENT_DIR;
    fs::create_directories(content.path() + "/prefabs");
    fs::create_directories(content.path() + "/art");
    for (const char* f : {"prefabs/SearchGlass.json", "prefabs/XrayGlass.json"})
      fs::copy_file(src / f, content.path() + "/" + f);
    fs::copy(src / "art/glass", content.path() + "/art/glass", fs::copy_options::recursive);
    fresh();
  }
  // The screen the next fresh() starts with. Pointer positions are pulled onto the screen, so
  // tests of the play area's edges use the tablet, whose screen reaches past them.
  std::string device = "phone";
  // A new engine on the same content (one per case of a table).
  void fresh() {
    engine::EngineConfig cfg;
    cfg.contentDir = content.path();
    cfg.device = engine::DeviceProfile::byName(device);
    cfg.quietLog = true;
    start(cfg);
  }

  // Builds the scene: `level` is the LevelManager's JSON component (fields by ref), `objects` the
  // rest of the scene. Then runs one frame and puts the controller in `mode`, Playing.
  void build(game::GameMode mode, nlohmann::json level, nlohmann::json objects) {
    level["type"] = "LevelManager";
    level["mode"] = static_cast<int>(mode);
    nlohmann::json objs = nlohmann::json::array();
    objs.push_back({{"name", "Main Camera"}, {"components", {{{"type", "Camera"}, {"orthographicSize", 10}}}}});
    objs.push_back({{"name", "GamePlay"}, {"components", {{{"type", "GamePlayManager"}}}}});
    objs.push_back({{"name", "Level"}, {"components", {level}}});
    for (auto& o : objects) objs.push_back(o);
    auto res = engine::SceneLoader::build({{"objects", objs}}, "test scene", world(), nullptr);
    ASSERT_TRUE(res.ok()) << res.error;
    frames(1);
    gpm()->gameMode = mode;
    gpm()->gameState = game::GameState::Playing;
  }

  game::GamePlayManager* gpm() { return game::GamePlayManager::Instance(); }
  game::LevelManager* level() { return game::LevelManager::Instance(); }
  engine::GameObject* find(const std::string& name) { return world().find(name); }
  Vec2 pos(const std::string& name) { return find(name)->transform().position().xy(); }

  // Pointer helpers in world units; each runs one frame.
  static Vec2 screen(Vec2 w) { return engine::Camera::main()->worldToScreen(Vec3{w.x, w.y, 0}); }
  void press(Vec2 w) { eng->input().injectPress(screen(w)); frames(1); }
  void pressScreen(Vec2 px) { eng->input().injectPress(px); frames(1); }
  void hold(Vec2 w, int n = 1) { for (int i = 0; i < n; ++i) { eng->input().injectMove(screen(w)); frames(1); } }
  void release() { eng->input().injectRelease(); frames(1); }
  // Frames for `seconds` of game time (0.02 s each).
  void wait(float seconds) { frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

  testing_support::TempDir content;
};

inline nlohmann::json object(const std::string& name, Vec2 p, nlohmann::json components = nlohmann::json::array()) {
  return {{"name", name}, {"id", name}, {"position", {p.x, p.y, 0}}, {"components", components}};
}
inline nlohmann::json ref(const std::string& id) { return {{"ref", id}}; }

#define EXPECT_NEAR2(a, b, eps)          \
  do {                                   \
    Vec2 a_ = (a), b_ = (b);             \
    EXPECT_NEAR(a_.x, b_.x, eps) << #a;  \
    EXPECT_NEAR(a_.y, b_.y, eps) << #a;  \
  } while (0)

}  // namespace drag_glass_test
