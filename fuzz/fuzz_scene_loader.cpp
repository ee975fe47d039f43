// Scenes and level templates: the input is a JSON file, read as content is read, built into the
// play scene where the level set-up puts a level, set up as the level of its mode when it has a
// LevelManager, and played for some frames with a stroke across it; then it is destroyed as the
// next set-up does. Any file is a level or a load error.
//
// One engine and one play scene serve every input (starting them is what costs): the level area
// is emptied once, each input is destroyed after its frames, and the play state it may have
// changed (won, another scene loaded) is put back before the next one.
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
#include "game/levels/level_manager.h"

namespace {
// Lives to the end of the process and is never destroyed: destroying it from the exit handlers
// would run after the engine's own statics are gone.
engine::Engine* gEngine = nullptr;

// The play scene, open, with an empty level area; reopened when an input has left it.
game::GamePlayManager* playScene() {
  game::GamePlayManager* gpm = game::GamePlayManager::Instance();
  if (!gpm || !gpm->parentLevel) {
    gEngine->world().loadScene("GamePlay");
    for (int i = 0; i < 30; ++i) gEngine->step();
    gpm = game::GamePlayManager::Instance();
    if (!gpm || !gpm->parentLevel) return nullptr;
  }
  if (!gpm->parentLevel->children().empty()) {
    for (auto& child : gpm->parentLevel->children()) gEngine->world().destroy(child.get());
    gEngine->step();
  }
  gpm->gameState = game::GameState::Playing;
  return gpm;
}
}  // namespace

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
  playScene();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string err;
  auto doc = engine::Assets::parseContentJson(text, "Levels/LevelFuzz.json", err);
  if (!doc) return 0;
  engine::World& world = gEngine->world();
  game::GamePlayManager* gpm = playScene();
  engine::GameObject* parent = gpm ? gpm->parentLevel.get() : nullptr;
  auto res = engine::SceneLoader::build(*doc, "Levels/LevelFuzz.json", world, parent);
  if (!res.ok()) return 0;
  // Held weakly: a file may load another scene (a copy of the boot scene does), which unloads these.
  std::vector<engine::Ref<engine::GameObject>> roots(res.roots.begin(), res.roots.end());
  // A template with a LevelManager becomes the level, its mode's inputs switched on.
  if (gpm && !res.roots.empty()) {
    if (auto* lm = res.roots[0]->getComponent<game::LevelManager>()) {
      gpm->levelManager = lm;
      gpm->gameMode = lm->mode;
      gpm->SetupMode();
    }
  }
  // A stroke across the level; a large input gets a shorter one (its set-up is what it tests).
  const int frames = size > 8192 ? 7 : 12;
  auto& input = gEngine->input();
  for (int i = 0; i < frames; ++i) {
    if (i == 1) input.injectPress({540, 960});
    if (i > 1 && i < frames - 2) input.injectMove({540.0f + 60 * i, 960.0f - 80 * i});
    if (i == frames - 2) input.injectRelease();
    gEngine->step();
  }
  for (auto& r : roots)
    if (r) world.destroy(r.get());
  gEngine->step();
  return 0;
}
