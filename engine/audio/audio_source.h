// A component that plays one clip: the game's sound effects and music loops.
//
// Scene fields: clip (path), volume (0..1), loop, playOnAwake, mute. With playOnAwake the clip starts
// each time the source becomes enabled and active; a source whose object is deactivated or destroyed
// (or that is disabled) stops. Everything here is heard at once on a playing sound, except loop, which
// the next play() takes. Main thread only.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/object/component.h"

namespace engine {

class AudioClip;
class AudioSystem;
class ComponentRegistry;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  // ---- settings ----
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<AudioClip> clip);  // a different clip stops the current sound
  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to 0..1
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool p) { playOnAwake_ = p; }
  bool mute() const { return mute_; }
  void setMute(bool m);  // a muted source keeps playing (and its time runs) at volume 0

  // ---- playback ----
  void play();     // the clip from its start, restarting it when it already plays; needs an active source
  void pause();    // holds the position; isPlaying() turns false
  void unPause();  // carries on from the held position
  void stop();     // also stops one-shots
  // Plays `clip` once over the main sound at volume × volumeScale; isPlaying() does not see it.
  void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  bool isPlaying() const;  // the main sound is sounding: false when paused, stopped or at a clip's end
  bool isPaused() const;
  float time() const;      // seconds into the clip of the main sound (held while paused); 0 once stopped or ended
  float outputVolume() const;  // what the device gets for the main sound: volume × master, 0 when muted or stopped

  void onEnable() override;
  void onDisable() override;

 private:
  AudioSystem* audio() const;  // the audio of this source's world, or null
  friend void registerAudioComponents(ComponentRegistry& reg);
  float gain() const { return mute_ ? 0.0f : volume_; }
  bool canPlay() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  VoiceId voice_ = 0;
  std::vector<VoiceId> oneShots_;
};

}  // namespace engine
