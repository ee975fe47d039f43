/*
 * Rumbles through the first SDL haptic device that supports it, looked for on the first vibrate
 * call; the outcome of that one attempt stands for the object's life. Without a device, or when
 * playing fails, the call ends as a log line.
 */
#include "engine/platform/haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Haptics::~Haptics() {
  // The device has to close before its subsystem quits; left to the member's own destructor,
  // SDL_HapticClose would run after SDL_QuitSubSystem.
  device_.reset();
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Haptics::open() {
  if (tried_) return device_ != nullptr;
  tried_ = true;
  if (!hardware_) return false;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    log::info("vibration: no haptic support ({})", SDL_GetError());
    return false;
  }
  subsystemUp_ = true;
  for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
    std::unique_ptr<SDL_Haptic, CloseHaptic> h(SDL_HapticOpen(i));
    if (h && SDL_HapticRumbleSupported(h.get()) == SDL_TRUE && SDL_HapticRumbleInit(h.get()) == 0) device_ = std::move(h);
  }
  if (!device_) log::info("vibration: no rumble device");
  return device_ != nullptr;
}

void Haptics::vibrate(int milliseconds) {
  ++count_;
  milliseconds = std::max(0, milliseconds);
  if (open() && SDL_HapticRumblePlay(device_.get(), 0.75f, static_cast<Uint32>(milliseconds)) == 0) return;
  log::info("vibrate {} ms", milliseconds);
}

}  // namespace engine
