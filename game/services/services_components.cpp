// The service components: analytics, social events, ads, remote configuration, the house video.
#include "game/game_components.h"

#include "engine/assets/component_registry.h"
#include "game/services/ads_manager.h"
#include "game/services/facebook_event_manager.h"
#include "game/services/house_video_player.h"
#include "game/services/remote_config_control.h"
#include "game/services/tracker_controller.h"

namespace game {

// Each add() ties a component class to a string name, and the calls chained to it apply to that
// component until the semicolon. The strings are separate from the C++ identifiers, so renaming a
// member leaves its registered name unchanged unless both are edited.
void registerServicesComponents(engine::ComponentRegistry& reg) {
  reg.add<TrackerController>("TrackerController");
  reg.add<FacebookEventManager>("FacebookEventManager").method("LogEventFacebook", &FacebookEventManager::LogEventFacebook);
  reg.add<AdsManager>("AdsManager")
      .field("availability", &AdsManager::availability)
      .field("revenuePerImpression", &AdsManager::revenuePerImpression)
      .field("videoSeconds", &AdsManager::videoSeconds);
  reg.add<RemoteConfigControl>("RemoteConfigControl").method("FetchDataAsync", &RemoteConfigControl::FetchDataAsync);
  // The member pointers are formed outside the class, so each bound member has to be accessible
  // from here; a private one would not compile.
  reg.add<HouseVideoPlayer>("HouseVideoPlayer")
      .field("textCountdown", &HouseVideoPlayer::textCountdown)
      .field("progressFill", &HouseVideoPlayer::progressFill)
      .field("sun", &HouseVideoPlayer::sun)
      .field("boat", &HouseVideoPlayer::boat)
      .field("coins", &HouseVideoPlayer::coins)
      .field("title", &HouseVideoPlayer::title)
      .field("topBar", &HouseVideoPlayer::topBar)
      .field("bottomBar", &HouseVideoPlayer::bottomBar)
      .method("CloseVideo", &HouseVideoPlayer::CloseVideo);
}

}  // namespace game
