// What the audio system needs of a sound device: start, pause, resume and stop voices.
//
// Two implementations: the SDL2_mixer one (a real device) and the silent one (headless runs, or no
// device), which keeps the same observable state on the game's clock. The audio system owns the
// backend and decides voice ids; a backend never calls back.
#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = std::uint32_t;  // 0 is "no voice"

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual bool silent() const = 0;
  // Starts `clip` from its beginning as voice `id`, at `volume` (0..1, after master volume).
  // Returns false when it cannot (no free channel, clip without samples); the reason is logged.
  // The clip must stay alive until stop(id).
  virtual bool start(VoiceId id, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void pause(VoiceId id) = 0;
  virtual void resume(VoiceId id) = 0;
  // Silences and forgets the voice; unknown ids are ignored.
  virtual void stop(VoiceId id) = 0;
  virtual void setVolume(VoiceId id, float volume) = 0;
  // True once a non-looping voice has played its clip to the end (or the device cut it off).
  virtual bool finished(VoiceId id) const = 0;
  // Seconds into the clip; 0 for unknown ids.
  virtual double position(VoiceId id) const = 0;
};

}  // namespace engine
