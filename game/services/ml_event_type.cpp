/*
 * Maps milestone values to their event names through a table indexed by the enum's number.
 */
#include "game/services/ml_event_type.h"

#include <array>
#include <cstddef>

namespace game {

namespace {

// Has to follow the enum's order exactly, since the position is the only link.
constexpr std::array<std::string_view, kMlEventTypeCount> kNames{
    "session1_rewardads_1", "session1_rewardads_2", "session1_rewardads_3", "session1_rewardads_4",
    "session1_rewardads_5", "fs3_level_up_31_s1",   "fs3_level_up_39_s1",   "fs3_level_up_52_s1",
    "fs3_level_up_58_d0",   "fs3_level_up_70_d0",   "fs3_level_up_76_d0",   "fs3_level_up_31",
    "fs3_level_up_39",      "fs3_level_up_52",      "fs3_level_up_58",      "fs3_level_up_70",
    "fs3_level_up_76",      "day1_rewardads_2",     "day1_rewardads_4",     "day1_rewardads_6",
    "day2_rewardads_2",     "day2_rewardads_4",
};
static_assert(std::size_t(ML_EVENT_TYPE::day2_rewardads_4) + 1 == kNames.size());

}  // namespace

std::string_view nameOf(ML_EVENT_TYPE v) {
  // A negative value turns into a huge index, so the single upper check rejects it too.
  auto i = static_cast<std::size_t>(v);
  return i < kNames.size() ? kNames[i] : std::string_view();
}

}  // namespace game
