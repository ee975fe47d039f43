#include "game/levels/pointer_down_area.h"

#include "engine/app/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace game {

void PointerDownArea::update() {
  if (!engine::Input::pointerDown()) return;
  if (engine::Engine::get().ui().isPointerOverUI()) return;  // the press belongs to a button
  engine::runUiCalls(onPointerDown, gameObject()->name());
}

}  // namespace game
