// Names of the preference keys and the shared message texts.
#pragma once

namespace game::Constant {

inline constexpr const char* FIRSTOPEN = "FirstOpen";
// GameManager::start overwrites this int with leveltest when leveltest is above 0, so a scene
// value there beats the saved one.
inline constexpr const char* CURRENTLEVEL = "CurrentLevel";
inline constexpr const char* MAXLEVEL = "MaxLevel";
inline constexpr const char* CURRENTLEVEL_CHAPTER = "CurrentLevel_Chapter_";
inline constexpr const char* MAXLEVEL_CHAPTER = "MaxLevel_Chapter_";
inline constexpr const char* UnlockChapter = "Unlock_Chapter_";
inline constexpr const char* FIRSTTUT_LV1 = "FirstTutLv1";
inline constexpr const char* FIRSTTUT_LV2 = "FirstTutLv2";
inline constexpr const char* FIRSTTUT_LV3 = "FirstTutLv3";
inline constexpr const char* FIRSTTUT_LV7 = "FirstTutLv7";
inline constexpr const char* FIRSTTUT_building = "FirstTutbuilding";
inline constexpr const char* FIRSTTUT_Drag = "FIRSTTUT_Drag";
// Stored as an int read with default 0: a missing key or 0 means audible, and any other value
// makes SetupMusic silence both background tracks.
inline constexpr const char* MusicMute = "MusicMute";
// Same convention as MusicMute, applied by SetupSound to the effect sources.
inline constexpr const char* SoundMute = "SoundMute";
inline constexpr const char* VibrateOff = "VibrateOff";
inline constexpr const char* KeyStar = "KeyStar";
inline constexpr const char* CountRewardAds = "count_rewardads";
// The text is the stored key itself, so changing even its spelling would make GameManager::start
// count sessions from 0 again.
inline constexpr const char* CPA_COUNT_SESSION = "cpa_count_sesion";
inline constexpr const char* LOGIN7DAY_COUNT = "count_login";
inline constexpr const char* LOGIN7DAY_LAST_DAY_PLAY = "last_day_play";
inline constexpr const char* LOGIN7DAY_CLAIMED = "login_7_claimed";
inline constexpr const char* FB_EVENT_LEVEL90 = "FB_Event_Completed_Level_90";
inline constexpr const char* FB_EVENT_REWARD3 = "FB_Event_Success_Reward_3";
inline constexpr const char* FB_EVENT_REWARD5 = "FB_Event_Success_Reward_5";
inline constexpr const char* FB_EVENT_DAY3 = "FB_Event_Login_Day_3";
inline constexpr const char* FB_EVENT_DAY5 = "FB_Event_Login_Day_5";
inline constexpr const char* IsWin = "isWin";
inline constexpr const char* REWARDADS_HINT = "ra_hint";
inline constexpr const char* REWARDADS_UNLOCK_CHAPTER = "ra_unlock_chapter";
inline constexpr const char* NOTI_NO_INTERNET = "No internet connection!";

// Keys the game uses without a named constant.
inline constexpr const char* TUT_LV11 = "tutlv11";
inline constexpr const char* TUT_LV16 = "tutlv16";
inline constexpr const char* FIRST_MENU = "FirstMenu";
inline constexpr const char* CHEAT_LEVEL = "CheatLevel";
// Whole seconds added up by GameManager::SaveTimePlay, kept apart from the timePlay field that
// Database saves inside its own record.
inline constexpr const char* TIME_PLAY = "time_play";
inline constexpr const char* CPA_COUNT_REWARDED = "CPA_COUNT_REWARDED";
// Holds the whole GameData record as one JSON text, not a number or a flag.
inline constexpr const char* DATABASE = "DATABASE";
// Written by Database::SetStartDate only while the key is absent, so later runs measure active
// days from the same date.
inline constexpr const char* DATE_INITIALIZED = "DATE_INITIALIZED";
// This key and DATA_ISLAND hold separate JSON records, which GameManager loads in awake and writes
// together in SaveData.
inline constexpr const char* DATAMAP_BUILDING = "DataMap_Building";
inline constexpr const char* DATA_ISLAND = "data_island";

}  // namespace game::Constant
