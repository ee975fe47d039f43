/*
 * Puts two components in the engine's registry under string names; LogEventFacebook is also
 * registered by name as a method of its component.
 */
#include "game/services/service_components.h"

#include "engine/assets/component_registry.h"
#include "game/services/facebook_event_manager.h"
#include "game/services/tracker_controller.h"

namespace game {

void registerServiceComponents(engine::ComponentRegistry& reg) {
  reg.add<TrackerController>("TrackerController");
  reg.add<FacebookEventManager>("FacebookEventManager").method("LogEventFacebook", &FacebookEventManager::LogEventFacebook);
}

}  // namespace game
