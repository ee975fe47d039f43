// The audio backend without a device: voices play on the engine's real-time clock (virtual in
// headless runs) and end when their clip's length has passed, so tests see what a player would hear.
#pragma once
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/playback_clock.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
 public:
  bool silent() const override { return true; }
  bool start(VoiceId id, const AudioClip& clip, float volume, bool loop) override;
  void pause(VoiceId id) override;
  void resume(VoiceId id) override;
  void stop(VoiceId id) override;
  void setVolume(VoiceId id, float volume) override {}
  bool finished(VoiceId id) const override;
  double position(VoiceId id) const override;

 private:
  struct Voice {
    double length = 0;
    bool loop = false;
    PlaybackClock clock;
  };
  static double now();
  std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace engine
