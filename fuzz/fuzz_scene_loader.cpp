// Scenes and level templates: the input is a JSON file, read as content is read, built into the
// play scene where the level set-up puts a level, and played for some frames with a stroke across
// it; then it is destroyed as the next set-up does. Any file is a level or a load error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/app/engine.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/game_components.h"
#include "game/gameplay/game_play_manager.h"

namespace {
// Lives to the end of the process and is never destroyed: destroying it from the exit handlers
// would run after the engine's own statics are gone.
engine::Engine* gEngine = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::init("", true);
  spdlog::set_level(spdlog::level::off);
  game::registerAllComponents();
  engine::EngineConfig cfg;
  cfg.contentDir = PI_SOURCE_CONTENT_DIR;
  cfg.quietLog = true;
  gEngine = new engine::Engine(cfg);
  gEngine->world().loadScene("Boot");  // the splash, then the play scene, as a start does
  for (int i = 0; i < 150; ++i) gEngine->step();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string err;
  auto doc = engine::Assets::parseContentJson(text, "Levels/LevelFuzz.json", err);
  if (!doc) return 0;
  engine::World& world = gEngine->world();
  game::GamePlayManager* gpm = game::GamePlayManager::Instance();
  engine::GameObject* parent = gpm && gpm->parentLevel ? gpm->parentLevel.get() : nullptr;
  auto res = engine::SceneLoader::build(*doc, "Levels/LevelFuzz.json", world, parent);
  if (!res.ok()) return 0;
  // Held weakly: a file may load another scene (a copy of the boot scene does), which unloads these.
  std::vector<engine::Ref<engine::GameObject>> roots(res.roots.begin(), res.roots.end());
  auto& input = gEngine->input();
  for (int i = 0; i < 12; ++i) {
    if (i == 2) input.injectPress({540, 960});
    if (i > 2 && i < 9) input.injectMove({540.0f + 60 * i, 960.0f - 80 * i});
    if (i == 9) input.injectRelease();
    gEngine->step();
  }
  for (auto& r : roots)
    if (r) world.destroy(r.get());
  gEngine->step();
  return 0;
}
