/*
 * Restores the island records over the values bound by the scene, repairs them, and keeps play
 * time and sound volumes up to date. Play time is measured from startTimePlay: start sets it,
 * SaveTimePlay adds the elapsed seconds and moves it on, and a return from pause sets it again.
 * Pause and quit write the play time and then both island records. Audio sources are checked
 * before use, so a scene may leave one out.
 */
#include "game/core/game_manager.h"

#include <cmath>

#include "engine/core/saturate.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "engine/time/time.h"
#include "game/core/constant.h"
#include "game/core/database.h"
#include "game/core/escape_manager.h"
#include "game/core/saved_records.h"
#include "game/services/services.h"
#include "game/services/tracker.h"
#include "game/services/tracker_controller.h"

namespace game {

void GameManager::awake() {
  engine::Time::setTargetFrameRate(50);
  world().dontDestroyOnLoad(gameObject());
  // With the 14 default entries, a maxLevel of 100 becomes 86; start may then store that reduced
  // number.
  if (hint_Content_iOS && isIOS) maxLevel -= static_cast<int>(listLevelHint_iOS.size());

  // A failed load leaves the scene's values in place and writes nothing here. The repairs and the
  // session count below come after this write, so they wait for a later SaveData.
  if (loadStoredRecord(Constant::DATAMAP_BUILDING, data)) saveStoredRecord(Constant::DATAMAP_BUILDING, data);
  if (loadStoredRecord(Constant::DATA_ISLAND, data_island)) saveStoredRecord(Constant::DATA_ISLAND, data_island);

  // Repair of older records: islands 1 and 2 need their five plots. A record with fewer islands
  // gets the missing ones with their defaults instead of failing.
  if (data.Dataunlockitem.size() < 3) data.Dataunlockitem.resize(3);
  for (int i = 1; i <= 2; ++i) {
    auto& plots = data.Dataunlockitem[i].unlockitem;
    if (plots.empty()) plots.assign(5, false);
  }
  const auto& first = data.Dataunlockitem[0].unlockitem;
  // Index 4 is the fifth and last plot, and the size check protects shorter lists. A finished
  // island 0 with level_map still 0 opens island 1.
  if (data.level_map == 0 && first.size() > 4 && first[4]) data.level_map = 1;
  data.session = engine::saturatingAdd(data.session, 1);
}

void GameManager::start() {
  engine::PrefsStore& prefs = *engine::Prefs::store();
  if (leveltest > 0) prefs.setInt(Constant::CURRENTLEVEL, leveltest);
  if (buildTest) prefs.setInt(Constant::MAXLEVEL, maxLevel);
  SetupMusic();
  SetupSound();
  startTimePlay = static_cast<int>(engine::Time::time());
  prefs.setInt(Constant::CPA_COUNT_SESSION, engine::saturatingAdd(prefs.getInt(Constant::CPA_COUNT_SESSION, 0), 1));
  Services::analytics().setUserId(world().service<engine::Platform>()->deviceUniqueIdentifier());
}

void GameManager::SaveData() {
  saveStoredRecord(Constant::DATAMAP_BUILDING, data);
  saveStoredRecord(Constant::DATA_ISLAND, data_island);
}

void GameManager::setVolume(const AudioRef& src, float v) {
  if (src) src->setVolume(v);
}

void GameManager::playFromStart(const AudioRef& src) {
  if (src) src->play();
}

void GameManager::SetupMusic() {
  float v = engine::Prefs::getInt(Constant::MusicMute, 0) == 0 ? 1.0f : 0.0f;
  setVolume(audioBG, v);
  setVolume(audioBGbuilding, v);
}

void GameManager::SetupSound() {
  bool on = engine::Prefs::getInt(Constant::SoundMute, 0) == 0;
  for (const AudioRef* s : {&audioButton, &audioWin, &audioOutLevel, &audioAchieved, &audioItems, &audiofinshbuilding,
                            &audioBuilt})
    setVolume(*s, on ? 1.0f : 0.0f);
  // This source plays at half volume, which is why it stays out of the loop above.
  setVolume(audioNext, on ? 0.5f : 0.0f);
}

// Swaps the two background tracks: true plays audioBGbuilding, false plays audioBG. Volumes are
// not touched, so muted music stays silent through the swap.
void GameManager::PauseAudioBG(bool pause) {
  if (pause) {
    if (audioBG) audioBG->pause();
    if (audioBGbuilding) audioBGbuilding->play();
  } else {
    if (audioBGbuilding) audioBGbuilding->pause();
    if (audioBG) audioBG->play();
  }
}

void GameManager::LoadScene(const std::string& name) { world().loadScene(name); }

void GameManager::SaveTimePlay() {
  engine::PrefsStore& prefs = *engine::Prefs::store();
  double now = engine::Time::time();
  // From a start of 12, a call at 20.7 adds 8 and sets the start to 20, so the remaining 0.7
  // counts towards the next call.
  int t = engine::saturatingAdd(prefs.getInt(Constant::TIME_PLAY, 0), static_cast<long long>(std::trunc(now - startTimePlay)));
  timePlay = t;
  prefs.setInt(Constant::TIME_PLAY, t);
  startTimePlay = static_cast<int>(now);
  engine::log::debug("TimePLay :{}", t);
  USER_PROPERTIES prop;
  prop.user_properties = USER_PROPERTIES_TYPE::time_play;
  prop.value = std::to_string(t);
  Tracker::SetUserProperties(prop);
}

void GameManager::LogEventFirebase(const std::string& log) {
  if (!firebaseIsReady) return;  // dropped, not queued
  Services::analytics().logEvent(log);
}

void GameManager::onApplicationPause(bool paused) {
  if (!paused) {
    // A phone's clock stands still while the app is away; a desktop window hidden or out of focus
    // runs on. Either way play time counts from the return, not from the moment it went away.
    startTimePlay = static_cast<int>(engine::Time::time());
    return;
  }
  SaveTimePlay();
  SaveData();
}

void GameManager::onApplicationQuit() {
  SaveTimePlay();
  SaveData();
}

// The pointer refers into listChapter and must not be kept across a change to that list. With
// three entries, a chapter value of 3 gives nullptr.
const DataChapter* GameManager::chapterData(Chapter c) const {
  int i = static_cast<int>(c);
  return i >= 0 && i < static_cast<int>(listChapter.size()) ? &listChapter[i] : nullptr;
}

}  // namespace game
