// A tip shown the first time a level of one mode is played (stored under its own key), hidden at
// the player's first press or when the level ends. It sits on an always-active object of the play
// scene; its bubble is a child that starts hidden.
#pragma once
#include <string>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "game/core/types.h"

namespace engine { class ComponentRegistry; }

namespace game {

class FirstTimeTip : public engine::Component {
 public:
  GameMode mode = GameMode::Xray;
  std::string key;                         // stored once the tip has been shown
  engine::Ref<engine::GameObject> bubble;  // the tip itself

  void start() override;
  void update() override;

 private:
  bool showing_ = false;
};


}  // namespace game
