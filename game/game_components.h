// The one start-up place where every component type (engine and game) is registered by name: one
// registration function per game folder, each defined in that folder's <folder>_components.cpp.
#pragma once
#include <string>

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the engine's types, then the game's (the list in game_components.cpp). Once per run.
void registerAllComponents();
// The scene the game starts in.
std::string firstSceneName();

void registerCoreComponents(engine::ComponentRegistry& reg);
void registerDemoComponents(engine::ComponentRegistry& reg);
void registerEffectsComponents(engine::ComponentRegistry& reg);
void registerGameplayComponents(engine::ComponentRegistry& reg);
void registerLevelsComponents(engine::ComponentRegistry& reg);
void registerMetaComponents(engine::ComponentRegistry& reg);
void registerServicesComponents(engine::ComponentRegistry& reg);

}  // namespace game
