/*
 * Produces no sound: a voice is a clip length, a loop flag and a PlaybackClock, and its end and
 * position are worked out from the current time when asked. Ended voices keep their record until
 * stop() removes it, and an unknown id counts as finished.
 */
#include "engine/audio/silent_audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/time/time.h"

namespace engine {

// Real time, not game time: a sound keeps playing while the game is paused with timeScale 0.
double SilentAudioBackend::now() { return Time::unscaledTime(); }

bool SilentAudioBackend::start(VoiceId id, const AudioClip& clip, float, bool loop) {
  Voice& v = voices_[id];
  v.length = clip.length();
  v.loop = loop;
  v.clock.start(now());
  return true;
}

void SilentAudioBackend::pause(VoiceId id) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.clock.pause(now());
}

void SilentAudioBackend::resume(VoiceId id) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.clock.resume(now());
}

void SilentAudioBackend::stop(VoiceId id) { voices_.erase(id); }

bool SilentAudioBackend::finished(VoiceId id) const {
  auto it = voices_.find(id);
  // Elapsed time stands still during a pause, so a 2 second clip paused at 1.5 does not end until
  // resumed.
  return it == voices_.end() || it->second.clock.reachedEnd(now(), it->second.length, it->second.loop);
}

double SilentAudioBackend::position(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0.0 : it->second.clock.position(now(), it->second.length, it->second.loop);
}

}  // namespace engine
