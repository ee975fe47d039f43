/*
 * Carries the remotely tunable values from stored preferences through the remote-config service
 * into this component's fields and back to storage. start() asks for the dependency check; status
 * 0 leads to loading the stored values, handing them over as defaults and fetching. After a
 * successful fetch, FetchComplete() activates the document, RefrectProperties() copies usable
 * values into the fields and SaveData() stores them for the next launch. The key tables pair
 * integer keys with their fields, so loading, reading and saving are loops, with the one float key
 * handled between them.
 */
#include "game/services/remote_config_control.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "game/core/game_manager.h"
#include "game/services/services.h"
#include "game/services/tracker_controller.h"

namespace game {

namespace {

using IntField = std::int32_t RemoteConfigControl::*;
// Ties a key to the member it fills. A new key needs an entry in a record table, to be loaded and
// saved, and one in a read table, to take fetched values.
struct IntKey {
  const char* key;
  IntField field;
  std::int32_t def = 0;  // the construction default (record tables only)
};
constexpr float kThresholdDefault = 0.1f;
constexpr const char* kThreshold = "taichi_threshold";

// The integer keys in the record's order ("taichi_threshold" sits after "ads_interval_ios").
constexpr IntKey kRecordBeforeThreshold[] = {
    {"fullads_enable", &RemoteConfigControl::fullads_enable, 1},
    {"banner_enable", &RemoteConfigControl::banner_enable, 1},
    {"startapp_enable", &RemoteConfigControl::startapp_enable, 1},
    {"ads_interval", &RemoteConfigControl::ads_interval, 20},
    {"ads_interval_ios", &RemoteConfigControl::ads_interval_ios, 20},
};
constexpr IntKey kRecordAfterThreshold[] = {
    {"time_load_startapp", &RemoteConfigControl::time_load_startapp, 6},
    {"imposter_enable", &RemoteConfigControl::imposter_enable, 0},
    {"level_noads", &RemoteConfigControl::level_noads, 2},
    {"iOS_Content", &RemoteConfigControl::iOS_Content, 0},
    {"level_active_shop", &RemoteConfigControl::level_active_shop, 20},
    {"level_noads_mode_delete", &RemoteConfigControl::level_noads_mode_delete, 2},
    {"level_unlock_mode_delete", &RemoteConfigControl::level_unlock_mode_delete, 30},
};
// The order fetched values are read in.
constexpr IntKey kReadBeforeThreshold[] = {
    {"fullads_enable", &RemoteConfigControl::fullads_enable},
    {"ads_interval", &RemoteConfigControl::ads_interval},
    {"ads_interval_ios", &RemoteConfigControl::ads_interval_ios},
};
constexpr IntKey kReadAfterThreshold[] = {
    {"banner_enable", &RemoteConfigControl::banner_enable},
    {"startapp_enable", &RemoteConfigControl::startapp_enable},
    {"time_load_startapp", &RemoteConfigControl::time_load_startapp},
    {"imposter_enable", &RemoteConfigControl::imposter_enable},
    {"level_noads", &RemoteConfigControl::level_noads},
    {"iOS_Content", &RemoteConfigControl::iOS_Content},
    {"level_active_shop", &RemoteConfigControl::level_active_shop},
    {"level_noads_mode_delete", &RemoteConfigControl::level_noads_mode_delete},
    {"level_unlock_mode_delete", &RemoteConfigControl::level_unlock_mode_delete},
};
// Stored as the constant 1 whatever was fetched.
bool alwaysStoredAsOne(std::string_view key) { return key == "fullads_enable" || key == "banner_enable"; }

// A fetched value for an integer key: truncated toward zero; refused (nullopt, logged) when it is
// not a number or does not fit 32 bits.
std::optional<std::int32_t> integerValue(const char* key, const RemoteValue& v) {
  if (!v.number) {
    engine::log::warn("remote config: {} refused ({}); it keeps its value", key, v.problem);
    return std::nullopt;
  }
  // Fractions are dropped: 20.9 gives 20 and -3.7 gives -3. The range is tested on the double,
  // because casting an out-of-range value such as 3000000000 to 32 bits is undefined.
  double t = std::trunc(*v.number);
  if (!std::isfinite(t) || t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max()) {
    engine::log::warn("remote config: {} refused ({} does not fit 32 bits); it keeps its value", key, *v.number);
    return std::nullopt;
  }
  return static_cast<std::int32_t>(t);
}

std::optional<float> floatValue(const char* key, const RemoteValue& v) {
  if (!v.number) {
    engine::log::warn("remote config: {} refused ({}); it keeps its value", key, v.problem);
    return std::nullopt;
  }
  float f = static_cast<float>(*v.number);
  // A double too large for a float, such as 1e300, turns into infinity and is refused here.
  if (!std::isfinite(f)) {
    engine::log::warn("remote config: {} refused ({} does not fit a float); it keeps its value", key, *v.number);
    return std::nullopt;
  }
  return f;
}

}  // namespace

void RemoteConfigControl::awake() { instance = this; }

void RemoteConfigControl::start() {
  // The answer can come after this component is gone, so the callback holds a Ref and tests it
  // instead of capturing this.
  engine::Ref<RemoteConfigControl> self(this);
  Services::remoteConfig().checkDependencies([self](int status) {
    if (RemoteConfigControl* c = self.get()) c->onDependencyStatus(status);
  });
}

void RemoteConfigControl::onDestroy() {
  Services::remoteConfig().cancel();
  // A newer component may have taken over instance in its own awake(); then it is left alone.
  if (instance.get() == this) instance.reset();
}

// Any status but 0 ends the sequence here: nothing is loaded or fetched, and the tunable fields
// stay as they are.
void RemoteConfigControl::onDependencyStatus(int status) {
  answered_ = true;
  dependencyStatus = status;
  if (status != 0) {
    if (Services::remoteConfig().configured())
      engine::log::error("RemoteConfig: could not resolve all dependencies: {}", status);
    else
      engine::log::info("RemoteConfig: could not resolve all dependencies: {} (no source configured)", status);
    return;
  }
  InitializeFirebase();
  // The ready flags follow InitializeFirebase(), but the fetch it asked for may still be running.
  if (TrackerController* t = TrackerController::Instance()) t->firebaseIsReady.store(true);
  GameManager::Instance()->firebaseIsReady = true;
}

// LoadData() must come first, because the loaded values become the service's defaults. A key the
// document leaves out therefore keeps the value last stored: if ads_interval was saved as 30, it
// reads 30, not the construction default of 20.
void RemoteConfigControl::InitializeFirebase() {
  LoadData();
  std::map<std::string, RemoteDefault> defaults;
  for (const IntKey& k : kRecordBeforeThreshold) defaults[k.key] = static_cast<int>(this->*k.field);
  defaults[kThreshold] = taichi_threshold;
  for (const IntKey& k : kRecordAfterThreshold) defaults[k.key] = static_cast<int>(this->*k.field);
  Services::remoteConfig().setDefaults(std::move(defaults));
  engine::log::info("RemoteConfig configured and ready!");
  FetchDataAsync();
}

void RemoteConfigControl::LoadData() {
  engine::PrefsStore& prefs = *engine::Prefs::store();
  // A key never stored reads as its construction default.
  for (const IntKey& k : kRecordBeforeThreshold) this->*k.field = prefs.getInt(k.key, k.def);
  taichi_threshold = prefs.getFloat(kThreshold, kThresholdDefault);
  for (const IntKey& k : kRecordAfterThreshold) this->*k.field = prefs.getInt(k.key, k.def);
}

void RemoteConfigControl::SaveData() {
  engine::PrefsStore& prefs = *engine::Prefs::store();
  // A fetched 0 for fullads_enable or banner_enable holds in its field for this run, while the
  // next LoadData() reads 1.
  for (const IntKey& k : kRecordBeforeThreshold) prefs.setInt(k.key, alwaysStoredAsOne(k.key) ? 1 : this->*k.field);
  prefs.setFloat(kThreshold, taichi_threshold);
  for (const IntKey& k : kRecordAfterThreshold) prefs.setInt(k.key, this->*k.field);
}

void RemoteConfigControl::FetchDataAsync() {
  engine::log::info("Fetching data...");
  engine::Ref<RemoteConfigControl> self(this);
  Services::remoteConfig().fetch(std::chrono::seconds(0), [self](FetchTaskState state) {
    if (RemoteConfigControl* c = self.get()) c->FetchComplete(state);
  });
}

// The task state is only logged; what happens next depends on the service's lastFetchStatus.
void RemoteConfigControl::FetchComplete(FetchTaskState state) {
  switch (state) {
    case FetchTaskState::Canceled: engine::log::info("Fetch canceled."); break;
    case FetchTaskState::Faulted: engine::log::info("Fetch encountered an error."); break;
    case FetchTaskState::Completed: engine::log::info("Fetch completed successfully!"); break;
  }
  RemoteConfigService& service = Services::remoteConfig();
  FetchInfo info = service.info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Pending: engine::log::info("Latest Fetch call still pending."); break;
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        engine::log::info("Fetch throttled until {}", info.throttledEndTime);
      else if (info.lastFetchFailureReason == FetchFailureReason::Error)
        engine::log::info("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Success:
      // Has to precede RefrectProperties(), since getValue() sees only activated values and
      // defaults.
      service.activate();
      engine::log::info("Remote data loaded and ready (last fetch time {}).", info.fetchTime);
      RefrectProperties();
      break;
  }
  // Called after failures too, so a listener cannot take the call itself as a sign that values
  // arrived.
  if (OnFetchDone) OnFetchDone();
}

// Takes over each value that passes its check; a refused one leaves the field alone, and the rest
// still go through. The record is then stored whole, including fields that did not change.
void RemoteConfigControl::RefrectProperties() {
  RemoteConfigService& service = Services::remoteConfig();
  auto readInts = [&](const auto& keys) {
    for (const IntKey& k : keys)
      if (auto v = integerValue(k.key, service.getValue(k.key))) this->*k.field = *v;
  };
  readInts(kReadBeforeThreshold);
  if (auto v = floatValue(kThreshold, service.getValue(kThreshold))) taichi_threshold = *v;
  readInts(kReadAfterThreshold);
  SaveData();
  engine::log::info("OnRemoteDone {} --", fullads_enable);
  isDataFetched = true;
}

}  // namespace game
