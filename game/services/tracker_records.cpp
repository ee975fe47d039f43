/*
 * Maps record enums to the names sent to analytics and flattens each record into an ordered list
 * of name and text pairs. TrackerController::LogEvent calls listFields() and the first remaining
 * entry becomes the event name, so eventName has to be listed first. Enum texts view static
 * literals, while optional strings view the record itself, so the list must be used before the
 * record goes.
 */
#include "game/services/tracker_records.h"

#include <array>
#include <cstddef>

namespace game {

namespace {

// Value names in declaration order; the static_asserts tie each table to its enumeration's end.
constexpr std::array<std::string_view, 1> kAdEventNames{"ad_status"};
constexpr std::array<std::string_view, 2> kAdActionNames{"NONE", "_ads_reward"};
constexpr std::array<std::string_view, 3> kAdResultNames{"NONE", "_fail", "_succeed"};
constexpr std::array<std::string_view, 3> kAdInternetNames{"NONE", "_yes", "_no"};
constexpr std::array<std::string_view, 1> kLevelEventNames{"level_status"};
constexpr std::array<std::string_view, 3> kLevelActionNames{"NONE", "_start", "_finish"};
constexpr std::array<std::string_view, 3> kLevelHelpNames{"NONE", "_yes", "_no"};
constexpr std::array<std::string_view, 2> kUserPropertyNames{"unlock_level", "time_play"};

// Each assert compares the last enumerator plus one with the table size: _succeed must be 2 for
// three result names. They check the count, not the order, which has to be kept by hand.
static_assert(std::size_t(Feature_AD_STATUS::EVENT_NAME::ad_status) + 1 == kAdEventNames.size());
static_assert(std::size_t(Feature_AD_STATUS::ACTION_NAME::_ads_reward) + 1 == kAdActionNames.size());
static_assert(std::size_t(Feature_AD_STATUS::STATUS_RESULT::_succeed) + 1 == kAdResultNames.size());
static_assert(std::size_t(Feature_AD_STATUS::STATUS_INTERNET::_no) + 1 == kAdInternetNames.size());
static_assert(std::size_t(Feature_LEVEL_STATUS::EVENT_NAME::level_status) + 1 == kLevelEventNames.size());
static_assert(std::size_t(Feature_LEVEL_STATUS::ACTION_NAME::_finish) + 1 == kLevelActionNames.size());
static_assert(std::size_t(Feature_LEVEL_STATUS::USE_HELP::_no) + 1 == kLevelHelpNames.size());
static_assert(std::size_t(USER_PROPERTIES_TYPE::time_play) + 1 == kUserPropertyNames.size());

template <typename E, std::size_t N>
std::string_view lookup(E v, const std::array<std::string_view, N>& names) {
  // A value past the table gives "NONE", which the controller drops like an unset field; a
  // negative one converts to a huge index and ends the same way.
  auto i = static_cast<std::size_t>(v);
  return i < N ? names[i] : std::string_view("NONE");
}

// Null stays null and the field is dropped, but an empty string is a present value and is sent.
// The view borrows from s, so pass the record's own member, not a temporary.
std::optional<std::string_view> textOf(const std::optional<std::string>& s) {
  if (!s) return std::nullopt;
  return std::string_view(*s);
}

}  // namespace

// The overloads pick the table by enum type, since value names such as _yes recur across enums.
std::string_view nameOf(Feature_AD_STATUS::EVENT_NAME v) { return lookup(v, kAdEventNames); }
std::string_view nameOf(Feature_AD_STATUS::ACTION_NAME v) { return lookup(v, kAdActionNames); }
std::string_view nameOf(Feature_AD_STATUS::STATUS_RESULT v) { return lookup(v, kAdResultNames); }
std::string_view nameOf(Feature_AD_STATUS::STATUS_INTERNET v) { return lookup(v, kAdInternetNames); }
std::string_view nameOf(Feature_LEVEL_STATUS::EVENT_NAME v) { return lookup(v, kLevelEventNames); }
std::string_view nameOf(Feature_LEVEL_STATUS::ACTION_NAME v) { return lookup(v, kLevelActionNames); }
std::string_view nameOf(Feature_LEVEL_STATUS::USE_HELP v) { return lookup(v, kLevelHelpNames); }
std::string_view nameOf(USER_PROPERTIES_TYPE v) { return lookup(v, kUserPropertyNames); }

// status_Ad_position is the only free text here; the other four come from the name tables.
void Feature_AD_STATUS::listFields(RecordFields& out) const {
  out.push_back({"eventName", nameOf(eventName)});
  out.push_back({"action_name", nameOf(action_name)});
  out.push_back({"status_Ad_position", textOf(status_Ad_position)});
  out.push_back({"status_result", nameOf(status_result)});
  out.push_back({"status_internet", nameOf(status_internet)});
}

void Feature_LEVEL_STATUS::listFields(RecordFields& out) const {
  out.push_back({"eventName", nameOf(eventName)});
  out.push_back({"action_name", nameOf(action_name)});
  out.push_back({"duration", textOf(duration)});
  out.push_back({"use_help", nameOf(use_help)});
  out.push_back({"level", textOf(level)});
}

// The property name comes from its table and is never null; value may be.
void USER_PROPERTIES::listFields(RecordFields& out) const {
  out.push_back({"user_properties", nameOf(user_properties)});
  out.push_back({"value", textOf(value)});
}

}  // namespace game
