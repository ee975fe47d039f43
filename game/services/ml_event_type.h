// The milestone events; each value's name is the event name sent (Tracker::LogEventML).
#pragma once
#include <string_view>

namespace game {

enum class ML_EVENT_TYPE {
  session1_rewardads_1,
  session1_rewardads_2,
  session1_rewardads_3,
  session1_rewardads_4,
  session1_rewardads_5,
  fs3_level_up_31_s1,
  fs3_level_up_39_s1,
  fs3_level_up_52_s1,
  fs3_level_up_58_d0,
  fs3_level_up_70_d0,
  fs3_level_up_76_d0,
  fs3_level_up_31,
  fs3_level_up_39,
  fs3_level_up_52,
  fs3_level_up_58,
  fs3_level_up_70,
  fs3_level_up_76,
  day1_rewardads_2,
  day1_rewardads_4,
  day1_rewardads_6,
  day2_rewardads_2,
  day2_rewardads_4,
};
inline constexpr int kMlEventTypeCount = 22;

// The event name of a milestone; empty for a value outside the enumeration.
std::string_view nameOf(ML_EVENT_TYPE v);

}  // namespace game
