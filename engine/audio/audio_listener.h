// The ear of the game: the master volume over every sound (the options screen's sound switch).
// Lives in the engine's AudioSystem, so a new Engine starts at full volume.
#pragma once

namespace engine {

class AudioListener {
 public:
  static void setVolume(float v);  // 0..1 (clamped), heard at once on all playing sounds
  static float volume();           // 1 when no engine is running
};

}  // namespace engine
