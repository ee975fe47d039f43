// Every event and user property the game reports, in one place, so the game sends exactly these
// names and parameters. Pure helpers: they build records, names and milestone lists; sending is
// Tracker's (records, milestones), Services::analytics() (bare events, ad revenue) and
// FacebookEventManager's (app events) job.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/ml_event_type.h"
#include "game/services/tracker_records.h"

namespace game::events {

// ---- bare events with fixed names ----
inline constexpr std::string_view kRewardedVideoAdRewardedEvent = "RewardedVideoAdRewardedEvent";
inline constexpr std::string_view kRewardedVideoAdNotReady = "RewardedVideoAdNotReady";
inline constexpr std::string_view kRewardedVideoAdNotReadyInternetReady = "RewardedVideoAdNotReady_InternetReady";
inline constexpr std::string_view kRewardedVideoAdNotReadyInternetNotReady = "RewardedVideoAdNotReady_InternetNotReady";
// Once per install each; also sent as app events. The guard key equals the event name.
inline constexpr std::string_view kLoginDay3 = "FB_Event_Login_Day_3";
inline constexpr std::string_view kLoginDay5 = "FB_Event_Login_Day_5";
inline constexpr std::string_view kSuccessReward3 = "FB_Event_Success_Reward_3";
inline constexpr std::string_view kSuccessReward5 = "FB_Event_Success_Reward_5";
// Guard key of the level-90 event (the event name carries the login day).
inline constexpr std::string_view kCompletedLevel90Key = "FB_Event_Completed_Level_90";

// ---- bare events with built names ----
std::string winLevel(int level, int loginDay);         // "WinLevel_12_Day1"
std::string completedLevel90(int loginDay);            // "FB_Event_Completed_Level_90_Day4"
std::string watchAdsUnlockChapter(int chapterValue);   // "WatchAds_UnlockChapter_2"
std::string building(int island, int buildingIndex);   // "Building0item3"

// ---- the event with typed parameters ----
inline constexpr std::string_view kAdRevenueWithThreshold = "ad_revenue_with_threshold";
// Sends "ad_revenue_with_threshold" with "currency" = "usd" (text), "value" = `value` (double),
// straight to the analytics service: it does not wait for readiness.
void sendAdRevenueWithThreshold(double value);

// ---- records ----
// "ad_status" for a rewarded video: granted, failed to show, or none ready (with the network state).
// A placement never given (nullopt) leaves the placement parameter out.
Feature_AD_STATUS adRewardSucceeded(const std::optional<std::string>& placement);
Feature_AD_STATUS adRewardFailed(const std::optional<std::string>& placement);
Feature_AD_STATUS adRewardNotReady(const std::optional<std::string>& placement, bool internetReachable);
// "level_status" when a main-sequence level is set up, and when it is won.
Feature_LEVEL_STATUS levelStart(int level);
Feature_LEVEL_STATUS levelFinish(int level, float durationSeconds, bool usedHint);
// User properties.
USER_PROPERTIES unlockLevel(int value);           // "unlock_level"
USER_PROPERTIES timePlay(int totalSeconds);       // "time_play"

// A float in its default text form: general format, at most 7 significant digits, '.' as the
// decimal separator (12.5 → "12.5", 1/3 → "0.3333333", 1.5e7 → "1.5E+07").
std::string floatText(float value);

// ---- milestones, in the order they are sent ----
// A rewarded video granted after `grantedBefore` earlier ones: the launch milestone (when this is
// the first launch), then the day milestone (when the login day count, if known, is 1 or 2).
std::vector<ML_EVENT_TYPE> rewardedMilestones(int grantedBefore, bool firstLaunch, std::optional<int> loginDay);
// A won level, by its number (chapters alike): the first-launch or first-day variant (when its
// condition holds), then the plain event. `launchCount` is "cpa_count_sesion"; an unknown login
// day skips the day variant only.
std::vector<ML_EVENT_TYPE> levelUpMilestones(int level, int launchCount, std::optional<int> loginDay);

}  // namespace game::events
