/*
 * Passes the master volume on to the AudioSystem of the active World, looked up afresh on each
 * call, so no volume is stored here and a set without a world is dropped with a warning.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/object/world.h"

namespace engine {

namespace {
AudioSystem* audio() {
  const World* world = World::active();
  return world ? world->service<AudioSystem>() : nullptr;
}
}  // namespace

void AudioListener::setVolume(float v) {
  AudioSystem* a = audio();
  if (!a) {
    log::warn("audio: listener volume {} set with no engine running; ignored", v);
    return;
  }
  a->setMasterVolume(v);
}

float AudioListener::volume() {
  AudioSystem* a = audio();
  return a ? a->masterVolume() : 1.0f;
}

}  // namespace engine
