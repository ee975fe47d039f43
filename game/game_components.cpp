#include "game/game_components.h"

#include "engine/assets/component_registry.h"
#include "engine/engine_components.h"

namespace game {

void registerAllComponents() {
  auto& reg = engine::ComponentRegistry::global();
  engine::registerEngineComponents(reg);
}

std::string firstSceneName() { return "Demo"; }

}  // namespace game
