/*
 * Passes each service call to its helper and keeps the state that outlives a call: the install id
 * and the wish about screen sleep. Toasts are shown and expired on the same unscaled clock.
 */
#include "engine/platform/platform.h"

#include <SDL.h>

#include "engine/core/engine_config.h"
#include "engine/core/log.h"
#include "engine/platform/install_id.h"
#include "engine/time/time.h"

namespace engine {

Platform::Platform(const EngineConfig& cfg)
    : dataDir_(cfg.dataDir),
      appId_(cfg.appId),
      appVersion_(cfg.appVersion),
      device_(cfg.device),
      haptics_(!cfg.headless),
      urls_(!cfg.headless) {}

void Platform::update() {
  toast_.update(Time::unscaledTime());
  if (sleepRequested_) applyNeverSleep();
}

void Platform::vibrate(int milliseconds) { haptics_.vibrate(milliseconds); }

void Platform::showToast(const std::string& text) { toast_.show(text, Time::unscaledTime()); }

std::string Platform::deviceUniqueIdentifier() {
  // Cached, so an id that could not be saved still stays the same for this object's life.
  if (installId_.empty()) installId_ = loadOrCreateInstallId(dataDir_);
  return installId_;
}


void Platform::setNeverSleep(bool never) {
  neverSleep_ = never;
  sleepRequested_ = true;
  applyNeverSleep();
}

void Platform::applyNeverSleep() {
  // An unset optional equals neither bool, so the first request reaches SDL even when it is false.
  if (appliedNeverSleep_ == neverSleep_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (neverSleep_) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
  appliedNeverSleep_ = neverSleep_;
  log::info("screen {}", neverSleep_ ? "kept awake" : "may sleep");
}

}  // namespace engine
