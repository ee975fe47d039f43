/*
 * Loads the saved game record on awake, or starts a new one, then works out how many days have
 * passed since the first run. Changes are made in the database member and reach the store through
 * SaveData, which rewrites the whole record as JSON. Pause, quit and a skin unlock each trigger
 * that write.
 */
#include "game/core/database.h"

#include <cmath>

#include "engine/core/saturate.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "engine/time/time.h"
#include "game/core/constant.h"
#include "game/core/date_time.h"
#include "game/core/saved_records.h"
#include "game/services/tracker.h"

namespace game {

void Database::awake() {
  if (!instance) instance = this;
  ReadData();
}

void Database::ReadData() {
  engine::PrefsStore& prefs = *engine::Prefs::store();
  bool stored = prefs.hasKey(Constant::DATABASE);
  GameData loaded;
  if (stored && loadStoredRecord(Constant::DATABASE, loaded)) {
    database = loaded;
    isFirstSession = false;
  } else {
    // No record yet (or one that could not be read, now kept aside): start a new one.
    database = GameData{};
    // An unreadable record also leads here, but its key was present, so the player is not counted
    // as being in a first session.
    isFirstSession = !stored;
    SaveData();
  }
  SetStartDate();
}

void Database::SaveData() { saveStoredRecord(Constant::DATABASE, database); }

void Database::SetStartDate() {
  engine::PrefsStore& prefs = *engine::Prefs::store();
  std::time_t now = DateTime::now();
  if (!prefs.hasKey(Constant::DATE_INITIALIZED)) {
    prefs.setString(Constant::DATE_INITIALIZED, DateTime::format(now));
    return;
  }
  std::string text = prefs.getString(Constant::DATE_INITIALIZED, "");
  auto first = DateTime::parse(text);
  if (!first) {
    engine::log::warn("first-run date \"{}\" cannot be read; days active stays 0", engine::log::excerpt(text));
    return;
  }
  dayActive = DateTime::daysBetween(*first, now);
}

void Database::UnlockSkinHop(int skin) {
  if (skin < 0) return;
  // Grows the list up to the new index: with 27 entries, skin 30 makes it 31 long and leaves 27 to
  // 29 locked.
  if (skin >= static_cast<int>(database.hopSkins.size())) database.hopSkins.resize(skin + 1, false);
  database.hopSkins[skin] = true;
  database.curHop = skin;
  SaveData();
}

void Database::onApplicationPause(bool paused) {
  if (!paused) return;
  float now = static_cast<float>(engine::Time::time());
  database.timePlay = engine::saturatingAdd(database.timePlay, static_cast<long long>(std::trunc(now - lastTimePlay)));
  lastTimePlay = now;
  SaveData();
  USER_PROPERTIES prop;
  prop.user_properties = USER_PROPERTIES_TYPE::time_play;
  prop.value = std::to_string(database.timePlay);
  Tracker::SetUserProperties(prop);
}

void Database::onApplicationQuit() { SaveData(); }

}  // namespace game
