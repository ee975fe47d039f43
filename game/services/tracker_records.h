// The typed records the game reports through Tracker, and the text of their values.
//
// Wire format: a record's first field gives the event name, the following fields in declaration
// order give the parameters, each named exactly as its field. Enumerations go out as their value's
// name (tables in tracker_records.cpp), never their number; `NONE` is the first value of each
// enumeration that has it, so a field never set is left out. A text field never set (nullopt)
// is left out too; an empty text is sent as an empty text.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One field of a record as the converter reads it: its name and its value's text (none: never set).
// The views point into the record and the name tables; they live as long as the record.
struct RecordField {
  std::string_view name;
  std::optional<std::string_view> text;
};
using RecordFields = std::vector<RecordField>;

// Event "ad_status": the outcome of a rewarded video request.
struct Feature_AD_STATUS {
  enum class EVENT_NAME { ad_status };
  enum class ACTION_NAME { NONE, _ads_reward };
  enum class STATUS_RESULT { NONE, _fail, _succeed };
  enum class STATUS_INTERNET { NONE, _yes, _no };

  EVENT_NAME eventName = EVENT_NAME::ad_status;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  std::optional<std::string> status_Ad_position;  // the caller's placement
  STATUS_RESULT status_result = STATUS_RESULT::NONE;
  STATUS_INTERNET status_internet = STATUS_INTERNET::NONE;

  // Appends the fields to `out` in declaration order.
  void listFields(RecordFields& out) const;
};

// Event "level_status": a main-sequence level started or finished.
struct Feature_LEVEL_STATUS {
  enum class EVENT_NAME { level_status };
  enum class ACTION_NAME { NONE, _start, _finish };
  enum class USE_HELP { NONE, _yes, _no };

  EVENT_NAME eventName = EVENT_NAME::level_status;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  std::optional<std::string> duration;  // seconds on the level, as text
  USE_HELP use_help = USE_HELP::NONE;
  std::optional<std::string> level;     // the level number as decimal text

  void listFields(RecordFields& out) const;
};

// A user property: its name and its value.
struct USER_PROPERTIES {
  enum class USER_PROPERTIES_TYPE { unlock_level, time_play };

  USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::unlock_level;
  std::optional<std::string> value;  // never set: nothing is sent

  void listFields(RecordFields& out) const;
};
using USER_PROPERTIES_TYPE = USER_PROPERTIES::USER_PROPERTIES_TYPE;

// A record Tracker can convert into an event.
template <typename R>
concept EventRecord = requires(const R& r, RecordFields& out) { r.listFields(out); };

// The name each value goes out as ("NONE" for a value outside its enumeration).
std::string_view nameOf(Feature_AD_STATUS::EVENT_NAME v);
std::string_view nameOf(Feature_AD_STATUS::ACTION_NAME v);
std::string_view nameOf(Feature_AD_STATUS::STATUS_RESULT v);
std::string_view nameOf(Feature_AD_STATUS::STATUS_INTERNET v);
std::string_view nameOf(Feature_LEVEL_STATUS::EVENT_NAME v);
std::string_view nameOf(Feature_LEVEL_STATUS::ACTION_NAME v);
std::string_view nameOf(Feature_LEVEL_STATUS::USE_HELP v);
std::string_view nameOf(USER_PROPERTIES_TYPE v);

}  // namespace game
