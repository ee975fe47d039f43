// The social backend that ships with the game: activation and app events become lines of the
// local analytics log (sdk "social"). Initialisation always succeeds and completes at the start of
// the running engine's next frame (at once when no engine runs), as a real service answers later.
#pragma once
#include <atomic>
#include <memory>

#include "game/services/local_analytics_log.h"
#include "game/services/social_service.h"

namespace game {

class LocalSocialService final : public SocialService {
 public:
  // `log` is shared with the analytics backend; it must not be null.
  explicit LocalSocialService(std::shared_ptr<LocalAnalyticsLog> log);

  bool isInitialized() const override;
  void init(std::function<void()> onInitComplete) override;
  void activateApp() override;                            // kind "activate", name "activate_app"
  void logAppEvent(const std::string& name) override;     // kind "event", params {}

 private:
  std::shared_ptr<LocalAnalyticsLog> log_;
  // Shared with pending completions, which may outlive a backend that was swapped out.
  std::shared_ptr<std::atomic<bool>> initialized_;
};

}  // namespace game
