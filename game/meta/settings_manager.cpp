/*
 * Applies the stored mute and vibration settings once, in start(), and plays effect clips by
 * number on the effects source.
 */
#include "game/meta/settings_manager.h"

#include "engine/assets/component_registry.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "game/core/constant.h"

namespace game {

namespace {
engine::PrefsStore& prefs() { return *engine::Prefs::store(); }
}  // namespace

void SettingsManager::start() {
  UpdateMusic();
  UpdateSound();
  UpdateVibrate();
}

void SettingsManager::UpdateMusic() {
  // A key that was never stored reads as 0, so music plays at 0.7 until a nonzero value mutes it.
  if (_musicAudio) _musicAudio->setVolume(prefs().getInt(Constant::MusicMute, 0) != 0 ? 0.0f : 0.7f);
}

void SettingsManager::UpdateSound() {
  if (_soundAudio) _soundAudio->setVolume(prefs().getInt(Constant::SoundMute, 0) != 0 ? 0.0f : 0.7f);
}

void SettingsManager::UpdateVibrate() { _isVibrateOn = prefs().getInt(Constant::VibrateOff, 0) == 0; }

void SettingsManager::ChangeSound(int id) {
  if (!_soundAudio) return;
  const std::shared_ptr<engine::AudioClip>* clips[] = {&_audioClickBt, &_dragWrong, &_levelComplete, &_btNext};
  // Must stay ahead of the indexing: the table holds four entries, and another id leaves the
  // current clip untouched.
  if (id < 0 || id > 3) return;
  _soundAudio->setClip(*clips[id]);
  _soundAudio->play();
}

}  // namespace game
