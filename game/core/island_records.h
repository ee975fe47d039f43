// The island records (progress with the coin balance, and the look chosen per plot) and the
// building price lists.
#pragma once
#include <vector>

#include "engine/storage/json_record.h"

namespace game {

// One island's plots.
struct DataUnlockItemmap {
  int item_cur = 0;                                    // next plot to build (0-4); 5 once all are built
  std::vector<bool> unlockitem = std::vector<bool>(5, false);  // plot i built
};
PI_JSON_RECORD(DataUnlockItemmap, item_cur, unlockitem)

// Island progress, saved under "DataMap_Building".
struct DataMap_Building {
  int session = 0;    // app starts
  int coin = 0;       // the player's coin balance
  int level_map = 0;  // current island: islands 0..level_map are open
  std::vector<DataUnlockItemmap> Dataunlockitem;  // one per island
};
PI_JSON_RECORD(DataMap_Building, session, coin, level_map, Dataunlockitem)

// One plot's looks.
struct OPtion {
  int item_sellect = 0;                                // look shown for the built plot
  std::vector<bool> item = std::vector<bool>(2, false);  // look k may be chosen
};
PI_JSON_RECORD(OPtion, item_sellect, item)

struct DataISland_OPtion {
  std::vector<OPtion> list_building;  // one per plot
};
PI_JSON_RECORD(DataISland_OPtion, list_building)

// Island options, saved under "data_island".
struct DataISland {
  std::vector<DataISland_OPtion> list_ISland;  // one per island
};
PI_JSON_RECORD(DataISland, list_ISland)

// Coin price of each plot of one island (configured with the scene, never saved).
struct DataBuilding {
  std::vector<int> price;
};
PI_JSON_RECORD(DataBuilding, price)

}  // namespace game
