#include "game/game_components.h"

#include "engine/assets/component_registry.h"
#include "engine/engine_components.h"
#include "game/core/game_manager.h"
#include "game/core/types.h"
#include "game/demo/demo_controller.h"
#include "game/effects/effect_components.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/eraser.h"
#include "game/levels/level1_tutorial.h"
#include "game/levels/item_drag.h"
#include "game/levels/level_manager.h"
#include "game/meta/splash.h"
#include "game/services/service_components.h"

namespace game {

void registerAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& reg = engine::ComponentRegistry::global();
  engine::registerEngineComponents(reg);
  registerGameEnums();
  registerCoreComponents(reg);
  registerGameplayComponents(reg);
  registerLevelComponents(reg);
  registerEraserComponents(reg);
  registerTutorialComponents(reg);
  registerModeComponents(reg);
  registerMetaComponents(reg);
  registerServiceComponents(reg);
  registerDemoComponents(reg);
  registerEffectComponents(reg);
}

std::string firstSceneName() { return "Boot"; }

}  // namespace game
