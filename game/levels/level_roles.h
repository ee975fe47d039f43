// Checks a level template's objects against the roles its mode needs (the level checker uses it):
// four walls around Draw checkpoints, tagged items with slots for Search, and so on. The template
// is built by the scene loader, so every reference is the object the game itself would get; a
// reference that names nothing is the loader's error.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine { class GameObject; }

namespace game {

// Problems found, each naming what is missing; empty when the template is complete.
// `modeName` receives the template's mode ("Draw", …) or "?" when it has none.
//
// Builds `doc` (read from `file`) into a world of its own without waking any of its objects, then
// checks the built root.
std::vector<std::string> checkLevelRoles(const nlohmann::json& doc, const std::string& file, std::string& modeName);
// Checks an already built level root (the object with the LevelManager).
std::vector<std::string> checkLevelRoles(const engine::GameObject& root, std::string& modeName);

}  // namespace game
