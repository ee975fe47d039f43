// Keeps the saved game record: loads or creates it, records the first-run date, counts play
// time on pause and saves on pause and quit.
#pragma once
#include "engine/core/saturate.h"
#include "engine/object/component.h"
#include "game/core/game_data.h"

namespace game {

class Database : public engine::Component {
 public:
  static inline engine::Ref<Database> instance;  // the first live Database; others read only

  GameData database;
  float lastTimePlay = 0;     // engine time at the last pause accounting
  bool isFirstSession = false;
  int dayActive = 0;          // whole days since the first run

  void awake() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  void ReadData();
  void SaveData();
  void SetStartDate();
  void SetDiamond(int amount) { database.diamond = engine::saturatingAdd(database.diamond, amount); }
  void UnlockSkinHop(int skin);
};

}  // namespace game
