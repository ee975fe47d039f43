// Checks a level template's objects against the roles its mode needs (the level checker and the
// tests use it): four walls around Draw checkpoints, tagged items with slots for Search, and so on.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// Problems found, each naming what is missing; empty when the template is complete.
// `modeName` receives the template's mode ("Draw", …) or "?".
std::vector<std::string> checkLevelRoles(const nlohmann::json& doc, const std::string& file, std::string& modeName);

}  // namespace game
