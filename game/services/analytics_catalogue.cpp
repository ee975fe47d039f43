/*
 * Turns game counters and outcomes into the names, records and milestone lists that analytics
 * receives. Nearly everything here just returns a value for the caller to send; the ad revenue
 * function is the exception and logs straight to the analytics service. The ad records share one
 * private builder, and the milestone functions return lists whose order is the sending order. No
 * state is kept between calls, so counts, login days and once-only guards are the caller's to
 * supply.
 */
#include "game/services/analytics_catalogue.h"

#include <cstdio>

#include "game/services/services.h"

namespace game::events {

std::string winLevel(int level, int loginDay) {
  return "WinLevel_" + std::to_string(level) + "_Day" + std::to_string(loginDay);
}

// The name starts with the guard key itself, so changing kCompletedLevel90Key changes the reported
// event too.
std::string completedLevel90(int loginDay) {
  return std::string(kCompletedLevel90Key) + "_Day" + std::to_string(loginDay);
}

std::string watchAdsUnlockChapter(int chapterValue) { return "WatchAds_UnlockChapter_" + std::to_string(chapterValue); }

std::string building(int island, int buildingIndex) {
  return "Building" + std::to_string(island) + "item" + std::to_string(buildingIndex);
}

void sendAdRevenueWithThreshold(double value) {
  Services::analytics().logEvent(std::string(kAdRevenueWithThreshold), {{"currency", "usd"}, {"value", value}});
}

namespace {

// Common base of the three ad records. It leaves status_internet untouched, so only the not-ready
// record carries a network state.
Feature_AD_STATUS adReward(const std::optional<std::string>& placement, Feature_AD_STATUS::STATUS_RESULT result) {
  Feature_AD_STATUS r;
  r.action_name = Feature_AD_STATUS::ACTION_NAME::_ads_reward;
  r.status_Ad_position = placement;
  r.status_result = result;
  return r;
}

}  // namespace

Feature_AD_STATUS adRewardSucceeded(const std::optional<std::string>& placement) {
  return adReward(placement, Feature_AD_STATUS::STATUS_RESULT::_succeed);
}

Feature_AD_STATUS adRewardFailed(const std::optional<std::string>& placement) {
  return adReward(placement, Feature_AD_STATUS::STATUS_RESULT::_fail);
}

Feature_AD_STATUS adRewardNotReady(const std::optional<std::string>& placement, bool internetReachable) {
  // A video that was not ready counts as _fail, just like one that failed to show; the network
  // state set below is what tells the two apart.
  Feature_AD_STATUS r = adReward(placement, Feature_AD_STATUS::STATUS_RESULT::_fail);
  r.status_internet = internetReachable ? Feature_AD_STATUS::STATUS_INTERNET::_yes : Feature_AD_STATUS::STATUS_INTERNET::_no;
  return r;
}

Feature_LEVEL_STATUS levelStart(int level) {
  Feature_LEVEL_STATUS r;
  r.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_start;
  r.level = std::to_string(level);
  return r;
}

Feature_LEVEL_STATUS levelFinish(int level, float durationSeconds, bool usedHint) {
  Feature_LEVEL_STATUS r;
  r.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_finish;
  r.duration = floatText(durationSeconds);
  // Set in both cases, so a finish without a hint reports _no explicitly, whereas levelStart
  // leaves use_help and duration alone.
  r.use_help = usedHint ? Feature_LEVEL_STATUS::USE_HELP::_yes : Feature_LEVEL_STATUS::USE_HELP::_no;
  r.level = std::to_string(level);
  return r;
}

USER_PROPERTIES unlockLevel(int value) {
  USER_PROPERTIES r;
  r.user_properties = USER_PROPERTIES_TYPE::unlock_level;
  r.value = std::to_string(value);
  return r;
}

USER_PROPERTIES timePlay(int totalSeconds) {
  USER_PROPERTIES r;
  r.user_properties = USER_PROPERTIES_TYPE::time_play;
  r.value = std::to_string(totalSeconds);
  return r;
}

std::string floatText(float value) {
  char buf[32];
  // %G drops trailing zeros and switches to an exponent the same way as the general format;
  // snprintf follows the C locale, so the separator is always '.'.
  int n = std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  // The longest result, such as "-1.234567E-38", has 13 characters, so n never exceeds the buffer;
  // a formatting error gives "0".
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string("0");
}

std::vector<ML_EVENT_TYPE> rewardedMilestones(int grantedBefore, bool firstLaunch, std::optional<int> loginDay) {
  using M = ML_EVENT_TYPE;
  std::vector<ML_EVENT_TYPE> out;
  static constexpr M kSession[] = {M::session1_rewardads_1, M::session1_rewardads_2, M::session1_rewardads_3,
                                   M::session1_rewardads_4, M::session1_rewardads_5};
  // The count of earlier grants doubles as the index: 0 picks session1_rewardads_1 and 4 picks
  // session1_rewardads_5. The range test keeps the read inside the array, and later grants add
  // nothing.
  if (firstLaunch && grantedBefore >= 0 && grantedBefore < 5) out.push_back(kSession[grantedBefore]);
  // An empty optional equals no number, so an unknown day skips both branches. The names count the
  // present grant as well: on a first launch on day 1, grantedBefore = 3 yields
  // session1_rewardads_4, then day1_rewardads_4.
  if (loginDay == 1) {
    if (grantedBefore == 1) out.push_back(M::day1_rewardads_2);
    if (grantedBefore == 3) out.push_back(M::day1_rewardads_4);
    if (grantedBefore == 5) out.push_back(M::day1_rewardads_6);
  } else if (loginDay == 2) {
    if (grantedBefore == 1) out.push_back(M::day2_rewardads_2);
    if (grantedBefore == 3) out.push_back(M::day2_rewardads_4);
  }
  return out;
}

std::vector<ML_EVENT_TYPE> levelUpMilestones(int level, int launchCount, std::optional<int> loginDay) {
  using M = ML_EVENT_TYPE;
  // One milestone level; the number in the event names is one above the level matched, so level 30
  // reports fs3_level_up_31.
  struct Row {
    int level;
    bool byLaunch;  // else by login day
    M first, plain;
  };
  static constexpr Row kRows[] = {
      {30, true, M::fs3_level_up_31_s1, M::fs3_level_up_31},  {38, true, M::fs3_level_up_39_s1, M::fs3_level_up_39},
      {51, true, M::fs3_level_up_52_s1, M::fs3_level_up_52},  {57, false, M::fs3_level_up_58_d0, M::fs3_level_up_58},
      {69, false, M::fs3_level_up_70_d0, M::fs3_level_up_70}, {75, false, M::fs3_level_up_76_d0, M::fs3_level_up_76},
  };
  std::vector<ML_EVENT_TYPE> out;
  for (const Row& row : kRows) {
    if (row.level != level) continue;
    // Level 57 on login day 1 gives fs3_level_up_58_d0 and then fs3_level_up_58; on day 3 it gives
    // only the latter. A level outside the table returns an empty list.
    if (row.byLaunch ? launchCount == 1 : loginDay == 1) out.push_back(row.first);
    out.push_back(row.plain);
  }
  return out;
}

}  // namespace game::events
