// The game's remotely tunable values: thirteen named numbers, kept in the preferences store from
// launch to launch and refreshed once per launch from the configuration source.
#pragma once
#include <cstdint>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace game {

class RemoteConfigControl : public engine::Component {
 public:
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

  void awake() override { instance = this; }
};

}  // namespace game
