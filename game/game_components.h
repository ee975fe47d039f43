// The one start-up place where every component type (engine and game) is registered by name.
#pragma once
#include <string>

namespace game {

void registerAllComponents();
// The scene the game starts in.
std::string firstSceneName();

}  // namespace game
