// The audio backend on a real device through SDL2_mixer: one mixer channel per voice.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/playback_clock.h"

namespace engine {

class MixerAudioBackend final : public AudioBackend {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 32;  // sounds at once; a start beyond that fails (logged)

  // Initialises SDL's audio subsystem and opens the mixer (44100 Hz, stereo, kChannels channels).
  // nullptr with `err` set when there is no usable device; nothing is left initialised then.
  static std::unique_ptr<MixerAudioBackend> open(std::string& err);
  // Halts every channel, closes the mixer and shuts SDL's audio subsystem down.
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  bool silent() const override { return false; }
  bool start(VoiceId id, const AudioClip& clip, float volume, bool loop) override;
  void pause(VoiceId id) override;
  void resume(VoiceId id) override;
  void stop(VoiceId id) override;
  void setVolume(VoiceId id, float volume) override;
  bool finished(VoiceId id) const override;
  double position(VoiceId id) const override;

 private:
  MixerAudioBackend() = default;
  struct Voice {
    int channel = -1;
    double length = 0;
    bool loop = false;
    PlaybackClock clock;
  };
  static double now();
  // The channel still belongs to the voice: a finished channel may have been handed to a newer one.
  int channelOf(VoiceId id) const;

  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelOwner_ = std::vector<VoiceId>(kChannels, 0);
};

}  // namespace engine
