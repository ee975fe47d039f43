#include "game/levels/pointer_down_area.h"

#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/ui/ui_system.h"

namespace game {

void PointerDownArea::update() {
  if (!engine::Input::pointerDown()) return;
  if (world().service<engine::UiSystem>()->isPointerOverUI()) return;  // the press belongs to a button
  engine::runUiCalls(onPointerDown, gameObject()->name());
}

}  // namespace game
