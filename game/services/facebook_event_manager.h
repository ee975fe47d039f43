// Reports app activation and bare app events to the social service. Reached through the
// singleton accessor (Instance()), which makes one when no scene holds it.
//
// Main thread. App events sent before the social service has initialised are dropped.
#pragma once
#include <functional>
#include <string>

#include "engine/object/singleton.h"

namespace game {

class FacebookEventManager : public engine::Singleton<FacebookEventManager> {
 public:
  // A bare app event (no value, no parameters), sent only once the social service is initialised.
  void LogEventFacebook(const std::string& name);

  // ---- lifecycle ----
  void awake() override;                          // activation, or initialisation first
  void onApplicationPause(bool paused) override;  // on resume: activation again

 private:
  std::function<void()> resumeInitCallback_;  // made on the first resume that needs it, then reused
};

}  // namespace game
