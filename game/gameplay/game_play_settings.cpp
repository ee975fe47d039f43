// The settings panel: it slides in and out, and holds the music, sound and vibration toggles.
#include "engine/animation/animator.h"
#include "game/core/constant.h"
#include "game/core/escape_manager.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/gameplay_util.h"

namespace game {

using gp::prefs;

namespace {
// A stored switch flips: 0 becomes 1, anything else 0.
void toggle(const char* key) { prefs().setInt(key, prefs().getInt(key, 0) == 0 ? 1 : 0); }
}  // namespace

// One button both opens and closes the panel: each press flips activeSetting, and that flag picks
// both the popup reported to EscapeManager and the animation. The two must stay in step, so
// anything else that closes the panel has to flip the flag as well.
void GamePlayManager::ClickButtonSetting() {
  GameManager::Instance()->PLaySoundButton();
  activeSetting = !activeSetting;
  EscapeManager::Instance()->ChangeCurrentPopup(activeSetting ? CurrentPopup::Setting : CurrentPopup::GamePlay);
  if (settingAnimator) settingAnimator->play(activeSetting ? settingOn : settingOff);
}

void GamePlayManager::ButtonMusic() {
  // The key flips first because SetupMusicSetting picks the icon by reading it back: a stored 0
  // becomes 1, and the icon then shows musicOff.
  toggle(Constant::MusicMute);
  SetupMusicSetting();
  GameManager* gm = GameManager::Instance();
  gm->SetupMusic();
  gm->PLaySoundButton();
}

void GamePlayManager::ButtonSound() {
  toggle(Constant::SoundMute);
  SetupSoundSetting();
  GameManager* gm = GameManager::Instance();
  gm->SetupSound();
  gm->PLaySoundButton();  // heard only when sound was just switched on
}

void GamePlayManager::ButtonVibrate() {
  toggle(Constant::VibrateOff);
  SetupVibrateSetting();
  GameManager::Instance()->PLaySoundButton();
}

// The three keys store the "off" state, so a missing key or 0 shows the on picture and any other
// value the off one. Without a picture for the state, the icon keeps its old one.
void GamePlayManager::refreshIcon(const engine::Ref<engine::Image>& icon, const char* key,
                                  const std::shared_ptr<engine::Sprite>& on, const std::shared_ptr<engine::Sprite>& off) {
  if (!icon) return;
  const auto& pic = prefs().getInt(key, 0) != 0 ? off : on;
  if (!pic) return;
  icon->setSprite(pic);
  // The size is taken after the new sprite is set, so it fits that sprite and not the previous
  // one.
  icon->setNativeSize();
}

void GamePlayManager::SetupMusicSetting() { refreshIcon(music, Constant::MusicMute, musicOn, musicOff); }
void GamePlayManager::SetupSoundSetting() { refreshIcon(sound, Constant::SoundMute, soundOn, soundOff); }
void GamePlayManager::SetupVibrateSetting() { refreshIcon(vibrate, Constant::VibrateOff, vibrateOn, vibrateOff); }

}  // namespace game
