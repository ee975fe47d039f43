// The game's service locator: the analytics, social and remote-configuration services in use.
//
// By default both are the local backends writing to one LocalAnalyticsLog. Tests swap in their
// own (a recording fake) and put the local ones back with reset(). Main thread only; the
// references stay valid until the next set/reset call.
#pragma once
#include <memory>
#include <string>

#include "game/services/analytics_service.h"
#include "game/services/local_analytics_log.h"
#include "game/services/remote_config_service.h"
#include "game/services/social_service.h"

namespace game {

class Services {
 public:
  static AnalyticsService& analytics();  // never null
  static SocialService& social();        // never null
  static RemoteConfigService& remoteConfig();  // never null; the local one reads PI_REMOTE_CONFIG

  // Replaces the service in use; nullptr puts the local backend back.
  static void setAnalytics(std::shared_ptr<AnalyticsService> service);
  static void setSocial(std::shared_ptr<SocialService> service);
  static void setRemoteConfig(std::shared_ptr<RemoteConfigService> service);
  // Fresh local backends and an empty local log (the social service starts uninitialised again).
  static void reset();

  // True once the analytics and remote-configuration readiness checks of this launch have
  // answered (whatever they said). The boot waits for it, so what a run reports does not depend
  // on how fast its frames go.
  static bool startupChecksAnswered();

  // The log of the local backends (lines() to read what they reported).
  static LocalAnalyticsLog& localLog();

  // The device's unique identifier, as the analytics user id: the platform's install id when the
  // platform offers one, else an id made for this run.
  static std::string deviceUniqueIdentifier();
};

}  // namespace game
