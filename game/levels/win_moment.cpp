/*
 * Watches the game state each frame and acts on the change into Win: it writes the coin amounts on
 * the buttons, then shows the banner and grows it from 0.6 to full size.
 */
#include "game/levels/win_moment.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/tween/tween.h"
#include "game/effects/diamond_effect.h"
#include "game/gameplay/game_play_manager.h"

namespace game {

int WinMoment::coinsFor(int multiplier) {
  DiamondEffect* fx = DiamondEffect::Instance();
  // The star objects set the count; starCount stands in only when that list is empty.
  int stars = fx->star.empty() ? fx->starCount : static_cast<int>(fx->star.size());
  return stars * multiplier;
}

void WinMoment::start() {
  if (banner) banner->setActive(false);
}

void WinMoment::update() {
  GamePlayManager* gpm = GamePlayManager::Instance();
  bool won = gpm->gameState == GameState::Win;
  // Only the frame that enters Win passes, so the pop is not restarted on every frame of the win.
  if (won && !won_) {
    if (nextCoins) nextCoins->setText("+" + std::to_string(coinsFor(1)));
    if (doubleCoins) doubleCoins->setText("+" + std::to_string(coinsFor(2)));
    if (banner) {
      banner->setActive(true);
      banner->transform().setLocalScale({0.6f, 0.6f, 1});
      engine::tween::scale(banner.get(), engine::Vec3{1, 1, 1}, popSeconds).ease(engine::Ease::OutBack);
    }
  }
  won_ = won;
  // The banner makes way for the buttons, and is gone once the next level is set up.
  bool buttonsUp = gpm->btnNext && gpm->btnNext->activeSelf();
  if (banner && banner->activeSelf() && (!won || buttonsUp)) banner->setActive(false);
}

}  // namespace game
