// The saved game record, stored as JSON under "DATABASE".
#pragma once
#include <vector>

#include "engine/storage/json_record.h"

namespace game {

struct GameData {
  int level = 0;  // level counter within a loop
  int diamond = 0;
  int curHop = 0;  // index of the skin last unlocked
  bool sound = true;
  bool haptic = true;
  std::vector<bool> hopSkins = defaultSkins();  // unlocked skins by index; skin 0 is free
  int timePlay = 0;  // accumulated play time, seconds
  int loopLevel = 0;
  int countFullAds = 0;  // reserved; written as 0
  int countRewardAds = 0;

  static constexpr int kLevelsPerLoop = 380;
  int GetLevelShow() const { return loopLevel * kLevelsPerLoop + level + 1; }

  static std::vector<bool> defaultSkins() {
    std::vector<bool> v(27, false);
    v[0] = true;
    return v;
  }
};
PI_JSON_RECORD(GameData, level, diamond, curHop, sound, haptic, hopSkins, timePlay, loopLevel, countFullAds,
               countRewardAds)

}  // namespace game
