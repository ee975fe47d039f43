// SettingsManager: one music source and one effects source of a scene, set to the stored music and
// sound settings when the component starts (and only then), and four effect clips played by
// number: 0 button click, 1 wrong drag, 2 level complete, 3 next button.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"

namespace game {

class SettingsManager : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> _audioClickBt, _dragWrong, _levelComplete, _btNext;
  bool _isVibrateOn = true;
  engine::Ref<engine::AudioSource> _soundAudio, _musicAudio;

  void start() override;
  void ChangeSound(int id);

 private:
  void UpdateMusic();
  void UpdateSound();
  void UpdateVibrate();
};


}  // namespace game
