// The play scene's popups and the buttons that leave the level: the rate popup, the quit popup,
// the island panel, the menu button and the vibration handler.
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/time/time.h"
#include "game/core/constant.h"
#include "game/core/escape_manager.h"
#include "game/core/game_manager.h"
#include "game/effects/animation_popup.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/gameplay_util.h"

namespace game {

using gp::prefs;

// ---- rate popup ----

void GamePlayManager::ShowPopRateUs() {
  EscapeManager::Instance()->ChangeCurrentPopup(CurrentPopup::PopupRate);
  closeRate = false;
  show(popupRate, true);
  if (contentPopRate) AnimationPopup::Instance()->ShowPopup(contentPopRate.get(), TypePopup::Scale, 0.25f);
  show(Rate, true);
  show(Rate_success, false);
  for (auto& s : _Star) if (s && starOff) s->setSprite(starOff);
}

void GamePlayManager::Rate_Star(int index) {
  GameManager::Instance()->PLaySoundButton();
  prefs().setInt(Constant::KeyStar, index);
  for (size_t i = 0; i < _Star.size(); ++i) {
    if (!_Star[i]) continue;
    auto& pic = static_cast<int>(i) < index ? starOn : starOff;
    if (pic) _Star[i]->setSprite(pic);
  }
  if (index > 4) {
    if (auto* platform = world().service<engine::Platform>())
      platform->openURL("market://details?id=" + platform->appIdentifier());
  }
  startRoutine(thankForRating());
}

engine::Routine GamePlayManager::thankForRating() {
  co_await engine::WaitForSeconds{1.0f};
  show(Rate, false);
  show(Rate_success, true);
  co_await engine::WaitForSeconds{0.5f};
  if (!closeRate) ClosePopRate();
}

void GamePlayManager::ClosePopRate() {
  GameManager::Instance()->PLaySoundButton();
  EscapeManager::Instance()->ChangeCurrentPopup(CurrentPopup::GamePlay);
  closeRate = true;
  if (contentPopRate) AnimationPopup::Instance()->HidePopup(contentPopRate.get(), TypePopup::Scale, 0.25f);
  else show(popupRate, false);
}

// ---- quit popup ----

void GamePlayManager::OpenPopupQuit() {
  if (popupQuit && popupQuit->activeSelf()) return;
  show(popupQuit, true);
  if (contentPopQuit) AnimationPopup::Instance()->ShowPopup(contentPopQuit.get(), TypePopup::Scale, 0.25f);
}

void GamePlayManager::ClosePopupQuit() {
  GameManager::Instance()->PLaySoundButton();
  if (contentPopQuit) AnimationPopup::Instance()->HidePopup(contentPopQuit.get(), TypePopup::Scale, 0.25f);
  else show(popupQuit, false);
}

void GamePlayManager::QuitGame() {
  GameManager::Instance()->PLaySoundButton();
  engine::log::info("quit chosen from the quit popup");
  if (auto* eng = world().service<engine::Engine>()) eng->requestQuit();
  else engine::log::warn("quit chosen, but no engine runs this scene");
}

void GamePlayManager::onQuitRequest() { OpenPopupQuit(); }

// ---- island panel, menu, vibration ----

void GamePlayManager::BTn_building() {
  GameManager* gm = GameManager::Instance();
  gm->PLaySoundButton();
  // The panel's own back button (Pn_Building.Back) closes it and brings the main music back.
  show(pn_building, true);
  show(tutbuilding, false);
  gm->PauseAudioBG(true);
}

void GamePlayManager::ClickButtonMenu() {
  GameManager* gm = GameManager::Instance();
  gm->PLaySoundButton();
  gm->LoadScene("Menu1");  // a scene that cannot be loaded is logged and the play scene stays
}

void GamePlayManager::ClickVibration(int volume) {
  if (auto* platform = world().service<engine::Platform>()) platform->vibrate(volume);
}

}  // namespace game
