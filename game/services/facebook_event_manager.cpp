/*
 * Tells the social service that the app is active, at start-up and on each resume, initialising
 * the service first when it is not ready. App events take the same readiness test but never
 * trigger initialisation. The service is looked up anew on each use, including inside the
 * callbacks.
 */
#include "game/services/facebook_event_manager.h"

#include "engine/core/log.h"
#include "game/services/services.h"

namespace game {

void FacebookEventManager::awake() {
  SocialService& social = Services::social();
  if (social.isInitialized()) {
    social.activateApp();
    return;
  }
  // The callback reaches the service only, never this component, which may be gone by then.
  social.init([] {
    SocialService& s = Services::social();
    if (s.isInitialized()) s.activateApp();
    else engine::log::info("Failed to initialise the social service");
  });
}

void FacebookEventManager::onApplicationPause(bool paused) {
  if (paused) return;
  SocialService& social = Services::social();
  if (social.isInitialized()) {
    social.activateApp();
    return;
  }
  // Captures nothing, so the stored function can be handed over again on later resumes without
  // tying it to this component.
  if (!resumeInitCallback_) resumeInitCallback_ = [] { Services::social().activateApp(); };
  social.init(resumeInitCallback_);
}

void FacebookEventManager::LogEventFacebook(const std::string& name) {
  SocialService& social = Services::social();
  if (social.isInitialized()) social.logAppEvent(name);
}

}  // namespace game
