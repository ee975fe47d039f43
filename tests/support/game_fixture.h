// The real game, in-process and headless: boots from a fresh data dir into the play scene.
#pragma once
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/storage/prefs_store.h"
#include "game/core/game_manager.h"
#include "game/game_components.h"
#include "game/gameplay/game_play_manager.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    game::registerAllComponents();  // also done once by tests/game/game_types.cpp
    restart();
  }
  // A new run of the game on the same data dir (like the player opening the app again),
  // on the named device profile ("phone", "notch", "tablet", "small") when one is given.
  void restart(const std::string& profile = {}) { start(gameConfig(profile)); }
  // The configuration restart() starts the game with, for a test that changes something in it.
  engine::EngineConfig gameConfig(const std::string& profile = {}) {
    engine::EngineConfig cfg;
    cfg.dataDir = data.path();
    cfg.quietLog = true;
    cfg.contentDir = contentDir;  // empty: the shipped content
    if (!profile.empty()) cfg.device = engine::DeviceProfile::byName(profile);
    return cfg;
  }
  // Marks the first three levels' first-time tips as seen, so they do not cover the screen.
  void skipFirstTips() {
    for (const char* k : {game::Constant::FIRSTTUT_LV1, game::Constant::FIRSTTUT_LV2, game::Constant::FIRSTTUT_LV3})
      prefs().setInt(k, 1);
  }
  engine::PrefsStore& prefs() { return eng->prefs(); }
  // Boots into "GamePlay" (the splash takes 2 s); `beforeBoot` can set stored keys first.
  void boot(const std::function<void()>& beforeBoot = {}) {
    if (beforeBoot) beforeBoot();
    ASSERT_TRUE(world().loadScene("Boot"));
    for (int i = 0; i < 200 && !game::GamePlayManager::m_Instance; ++i) {
      frames(1);
      if (world().findObjectOfType<game::GamePlayManager>()) break;
    }
    frames(2);
    ASSERT_NE(world().findObjectOfType<game::GamePlayManager>(), nullptr) << "the play scene did not open";
  }
  game::GamePlayManager* gpm() { return game::GamePlayManager::Instance(); }
  game::GameManager* gm() { return game::GameManager::Instance(); }
  bool active(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  void quit() { eng->quit(); }

  TempDir data;
  std::string contentDir;  // a content folder of the test's own, for the runs started after it is set
};

}  // namespace testing_support
