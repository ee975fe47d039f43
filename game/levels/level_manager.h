// A level's definition object, on the root of every level template.
#pragma once
#include <string>

#include "engine/object/singleton.h"
#include "game/core/types.h"

namespace game {

class LevelManager : public engine::Singleton<LevelManager> {
 public:
  GameMode mode = GameMode::Draw;
  std::string textQuest;
};

void registerLevelComponents(engine::ComponentRegistry& reg);

}  // namespace game
