// Logs what a press hits (a diagnostic for level authors); changes nothing.
#pragma once
#include "engine/object/component.h"

namespace game {

class RaycastClick : public engine::Component {
 public:
  void fixedUpdate() override;
};

}  // namespace game
