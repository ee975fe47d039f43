// The game's remotely tunable values: thirteen named numbers, kept in the preferences store from
// launch to launch and refreshed once per launch from the configuration service.
//
// At start it asks the service whether it can be used. If not, the values keep their
// construction defaults for the whole launch and analytics stays off (bare events through
// GameManager are dropped). If so, it loads the values stored by the previous launch, hands them
// to the service as defaults, raises the analytics readiness flags and fetches; a successful
// fetch replaces the values (once) and stores them. Other code reads the fields directly.
// Everything runs on the main thread (the service's continuations are posted back to it).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/services/remote_config_service.h"

namespace game {

class RemoteConfigControl : public engine::Component {
 public:
  // ======== given members ========
  static inline engine::Ref<RemoteConfigControl> instance;  // the latest one created

  // ---- the configuration record: each name is its remote key and its preference key ----
  std::int32_t fullads_enable = 1;
  std::int32_t banner_enable = 1;
  std::int32_t startapp_enable = 1;
  std::int32_t ads_interval = 20;
  std::int32_t ads_interval_ios = 20;
  float taichi_threshold = 0.1f;  // ad revenue, in US dollars, that sends a revenue event
  std::int32_t time_load_startapp = 6;
  std::int32_t imposter_enable = 0;
  std::int32_t level_noads = 2;
  std::int32_t iOS_Content = 0;
  std::int32_t level_active_shop = 20;
  std::int32_t level_noads_mode_delete = 2;
  std::int32_t level_unlock_mode_delete = 30;

  std::function<void()> OnFetchDone;  // run at the end of every fetch completion, whatever happened
  bool isDataFetched = false;         // fetched values have been applied
  int dependencyStatus = 7;           // the service's answer; 0 = available

  // Starts a fetch (start-up does, once a launch).
  void FetchDataAsync();

  void awake() override;
  void start() override;
  void onDestroy() override;

  // ======== the project's own helpers ========
  // True once the dependency check has answered (whatever it said).
  bool dependencyCheckAnswered() const { return answered_; }

 private:
  void onDependencyStatus(int status);
  void InitializeFirebase();
  void LoadData();
  void SaveData();
  void FetchComplete(FetchTaskState state);
  void RefrectProperties();

  bool answered_ = false;
};

}  // namespace game
