/*
 * Holds one process-wide State with the services in use and their local fallbacks, and hands out
 * references into it. The local analytics and social services share one log, so localLog() covers
 * both. The setters swap only the service in use, while the fallbacks stay in State for a later
 * null to restore.
 */
#include "game/services/services.h"

#include <concepts>
#include <cstdio>
#include <random>

#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "game/services/local_analytics_service.h"
#include "game/services/local_remote_config_service.h"
#include "game/services/local_social_service.h"
#include "game/services/remote_config_control.h"
#include "game/services/tracker_controller.h"

namespace game {

namespace {

// Members initialise in declaration order: log must come before the services built on it, and each
// local service before the in-use pointer copied from it.
struct State {
  std::shared_ptr<LocalAnalyticsLog> log = std::make_shared<LocalAnalyticsLog>();
  std::shared_ptr<AnalyticsService> localAnalytics = std::make_shared<LocalAnalyticsService>(log);
  std::shared_ptr<SocialService> localSocial = std::make_shared<LocalSocialService>(log);
  std::shared_ptr<AnalyticsService> analytics = localAnalytics;
  std::shared_ptr<SocialService> social = localSocial;
  std::shared_ptr<RemoteConfigService> localRemoteConfig = std::make_shared<LocalRemoteConfigService>();
  std::shared_ptr<RemoteConfigService> remoteConfig = localRemoteConfig;
};

// Returns the owning pointer by reference so reset() can replace the whole State; the first call
// builds it.
std::unique_ptr<State>& state() {
  static std::unique_ptr<State> s = std::make_unique<State>();
  return s;
}

// The platform's install id, once the platform layer offers one.
template <typename P>
std::string platformInstallId(P& platform) {
  // The test is made at compile time, inside a template, so a platform class without this method
  // still compiles and yields an empty id.
  if constexpr (requires { { platform.deviceUniqueIdentifier() } -> std::convertible_to<std::string>; })
    return platform.deviceUniqueIdentifier();
  else
    return {};
}

// Made on the first call and repeated from then on, so the id stays constant within a run.
std::string runId() {
  static const std::string id = [] {
    std::random_device rd;
    char buf[40];
    std::snprintf(buf, sizeof buf, "run-%08x%08x", rd(), rd());
    return std::string(buf);
  }();
  return id;
}

}  // namespace

AnalyticsService& Services::analytics() { return *state()->analytics; }
SocialService& Services::social() { return *state()->social; }
RemoteConfigService& Services::remoteConfig() { return *state()->remoteConfig; }

void Services::setAnalytics(std::shared_ptr<AnalyticsService> service) {
  state()->analytics = service ? std::move(service) : state()->localAnalytics;
}

void Services::setSocial(std::shared_ptr<SocialService> service) {
  state()->social = service ? std::move(service) : state()->localSocial;
}

void Services::setRemoteConfig(std::shared_ptr<RemoteConfigService> service) {
  state()->remoteConfig = service ? std::move(service) : state()->localRemoteConfig;
}

// The new State is complete before the old one is released.
void Services::reset() { state() = std::make_unique<State>(); }

bool Services::startupChecksAnswered() {
  // With no world, or with a component absent, there is nothing to wait for, so the answer is
  // true.
  if (!engine::World::active()) return true;
  TrackerController* tracker = TrackerController::Instance();
  RemoteConfigControl* config = RemoteConfigControl::instance.get();
  return (!tracker || tracker->dependencyCheckAnswered()) && (!config || config->dependencyCheckAnswered());
}

LocalAnalyticsLog& Services::localLog() { return *state()->log; }

std::string Services::deviceUniqueIdentifier() {
  engine::World* world = engine::World::active();
  if (engine::Platform* platform = world ? world->service<engine::Platform>() : nullptr) {
    std::string id = platformInstallId(*platform);
    // An empty id counts as none and falls through to the run id.
    if (!id.empty()) return id;
  }
  return runId();
}

}  // namespace game
