// The engine's sound: voices playing clips, their volumes and the master volume.
//
// One AudioSystem per Engine (world.service<AudioSystem>()). It plays through SDL2_mixer when it can and
// through a silent backend otherwise (headless runs, or no device: one log line); both keep the same
// observable state (playing, paused, time), so tests and headless runs behave like the game.
// Components use AudioSource; this is the voice-level interface under it. Main thread only.
#pragma once
#include <memory>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace engine {

class AudioClip;
class ComponentRegistry;

class AudioSystem {
 public:
  // silent: no device at all. Otherwise SDL's audio subsystem and the mixer are opened here
  // (and closed by the destructor); when that fails the system logs once and stays silent.
  explicit AudioSystem(bool silent);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool silent() const { return backend_->silent(); }

  // ---- voices ----
  // Starts `clip` from its beginning at `gain` (0..1, before master volume). The voice keeps the clip
  // alive. Returns 0 (logged) when nothing could start.
  VoiceId play(std::shared_ptr<const AudioClip> clip, float gain, bool loop);
  void pause(VoiceId v);   // no effect unless playing
  void resume(VoiceId v);  // no effect unless paused
  void stop(VoiceId v);    // the voice is gone; unknown ids are ignored
  void setGain(VoiceId v, float gain);  // 0..1, heard at once
  bool isPlaying(VoiceId v) const;  // sounding: started, not paused, not ended
  bool isPaused(VoiceId v) const;
  float time(VoiceId v) const;      // seconds into the clip; 0 once ended or unknown
  float outputVolume(VoiceId v) const;  // gain × master volume; 0 for unknown voices
  int voiceCount() const;           // voices started and not yet ended (playing or paused)
  void stopAll();

  // ---- master volume (AudioListener) ----
  void setMasterVolume(float v);  // 0..1 (clamped), applied to every voice at once
  float masterVolume() const { return master_; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float gain = 1;
    bool loop = false;
    bool paused = false;
  };
  const Voice* live(VoiceId v) const;  // the voice unless unknown or ended
  void sweepEnded();

  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  float master_ = 1;
};


}  // namespace engine
