// Registers the service components (TrackerController, FacebookEventManager) by name.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void registerServiceComponents(engine::ComponentRegistry& reg);

}  // namespace game
