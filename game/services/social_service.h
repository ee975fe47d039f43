// The social service: app activation and bare app events.
//
// Main thread only. Initialisation completes asynchronously; until it has, the game drops its app
// events (the service itself records whatever it is handed).
#pragma once
#include <functional>
#include <string>

namespace game {

class SocialService {
 public:
  virtual ~SocialService() = default;

  // True once initialisation has completed.
  virtual bool isInitialized() const = 0;
  // Starts initialisation; `onInitComplete` runs on the main thread once it has finished
  // (successfully or not: the callback tests isInitialized()).
  virtual void init(std::function<void()> onInitComplete) = 0;
  // Reports that the app was activated (started or brought back to the front).
  virtual void activateApp() = 0;
  // An app event with a name only: no value to sum, no parameters.
  virtual void logAppEvent(const std::string& name) = 0;
};

}  // namespace game
