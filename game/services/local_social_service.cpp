/*
 * Writes activation and app events to the shared log and keeps the one-way initialized flag that
 * init() raises, either from the scheduler or at once without an active world.
 */
#include "engine/object/world.h"

#include "game/services/local_social_service.h"

#include <utility>


namespace game {

namespace {
constexpr const char* kSdk = "social";
}

LocalSocialService::LocalSocialService(std::shared_ptr<LocalAnalyticsLog> log)
    : log_(std::move(log)), initialized_(std::make_shared<std::atomic<bool>>(false)) {}

bool LocalSocialService::isInitialized() const { return initialized_->load(); }

void LocalSocialService::init(std::function<void()> onInitComplete) {
  // Captures the flag rather than this, and raises it before the callback, which can then rely on
  // isInitialized().
  auto complete = [flag = initialized_, done = std::move(onInitComplete)] {
    flag->store(true);
    if (done) done();
  };
  if (engine::World* world = engine::World::active()) world->scheduler().post(std::move(complete));
  else complete();
}

void LocalSocialService::activateApp() {
  log_->append(kSdk, "activate", "activate_app", LocalAnalyticsLog::Params::object());
}

void LocalSocialService::logAppEvent(const std::string& name) {
  log_->append(kSdk, "event", name, LocalAnalyticsLog::Params::object());
}

}  // namespace game
