// The demo scene's component.
#include "game/game_components.h"

#include "engine/assets/component_registry.h"
#include "game/demo/demo_controller.h"

namespace game {

// Ties the names used in scene data to members; changing a string here breaks scenes that use it,
// while "Poke" lets a button reach the method by name.
void registerDemoComponents(engine::ComponentRegistry& reg) {
  reg.add<DemoController>("DemoController")
      .field("pip", &DemoController::pip)
      .field("ball", &DemoController::ball)
      .field("counter", &DemoController::counter)
      .field("status", &DemoController::status)
      .field("ding", &DemoController::ding)
      .method("Poke", &DemoController::Poke);
  reg.add<DemoTarget>("DemoTarget").field("controller", &DemoTarget::controller);
}

}  // namespace game
