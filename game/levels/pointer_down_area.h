// A screen-covering input area: a press that begins on it (not on a button) runs its calls.
// The Delete mode's strokes start here.
#pragma once
#include <vector>

#include "engine/object/component.h"
#include "engine/ui/ui_call.h"

namespace game {

class PointerDownArea : public engine::Component {
 public:
  std::vector<engine::UiCall> onPointerDown;
  void update() override;
};

}  // namespace game
