// The game's analytics facade: every call goes to the live TrackerController, and sends nothing
// when there is none. Main thread.
#pragma once

#include "game/services/ml_event_type.h"
#include "game/services/tracker_records.h"

namespace game {

struct Tracker {
  // A record event ("ad_status", "level_status"); dropped while analytics is not ready.
  static void LogEvent(const Feature_AD_STATUS& record);
  static void LogEvent(const Feature_LEVEL_STATUS& record);
  // A user property ("unlock_level", "time_play"); dropped while analytics is not ready.
  static void SetUserProperties(const USER_PROPERTIES& record);
  // A milestone, sent under its value's name at once, ready or not.
  static void LogEventML(ML_EVENT_TYPE type);
};

}  // namespace game
