#include "game/levels/level_manager.h"

#include "engine/assets/component_registry.h"

namespace game {

void registerLevelComponents(engine::ComponentRegistry& reg) {
  reg.add<LevelManager>("LevelManager").field("mode", &LevelManager::mode).field("textQuest", &LevelManager::textQuest);
}

}  // namespace game
