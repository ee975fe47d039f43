/*
 * Fills the global component registry, engine types before game types, and names the opening
 * scene.
 */
#include "game/game_components.h"

#include "engine/assets/component_registry.h"
#include "engine/engine_components.h"

namespace game {

void registerAllComponents() {
  static bool done = false;
  if (done) return;
  // Set before the registering starts, so even a nested call returns at once.
  done = true;
  auto& reg = engine::ComponentRegistry::global();
  engine::registerEngineComponents(reg);
  registerCoreComponents(reg);
  registerDemoComponents(reg);
  registerEffectsComponents(reg);
  registerGameplayComponents(reg);
  registerLevelsComponents(reg);
  registerMetaComponents(reg);
  registerServicesComponents(reg);
}

std::string firstSceneName() { return "Boot"; }

}  // namespace game
