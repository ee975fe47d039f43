/*
 * Looks the controller up afresh on each call, so no pointer is kept across a scene change, and
 * leaves the readiness test to the controller.
 */
#include "game/services/tracker.h"

#include <string>

#include "game/services/tracker_controller.h"

namespace game {

void Tracker::LogEvent(const Feature_AD_STATUS& record) {
  if (auto* c = TrackerController::Instance()) c->LogEvent(record);
}

void Tracker::LogEvent(const Feature_LEVEL_STATUS& record) {
  if (auto* c = TrackerController::Instance()) c->LogEvent(record);
}

void Tracker::SetUserProperties(const USER_PROPERTIES& record) {
  if (auto* c = TrackerController::Instance()) c->SetUserProperties(record);
}

void Tracker::LogEventML(ML_EVENT_TYPE type) {
  std::string_view name = nameOf(type);
  // An empty name ends the call before the controller is looked up.
  if (name.empty()) return;
  if (auto* c = TrackerController::Instance()) c->LogEventML(std::string(name));
}

}  // namespace game
