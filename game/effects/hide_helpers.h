// Two one-line helpers for buttons and animation events: each hides its own object.
#pragma once
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace game {

class SetActive : public engine::Component {
 public:
  void ActiveFalse() { gameObject()->setActive(false); }
};

class BoxGiftProcess : public engine::Component {
 public:
  void Hide() { gameObject()->setActive(false); }
};

}  // namespace game
