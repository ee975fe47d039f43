#include "engine/audio/audio_listener.h"

#include "engine/app/engine.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {

void AudioListener::setVolume(float v) {
  if (!Engine::has()) {
    log::warn("audio: listener volume {} set with no engine running; ignored", v);
    return;
  }
  Engine::get().audio().setMasterVolume(v);
}

float AudioListener::volume() { return Engine::has() ? Engine::get().audio().masterVolume() : 1.0f; }

}  // namespace engine
