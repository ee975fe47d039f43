// Start-up of the play scene's controller and the coin counter.
#include "game/gameplay/game_play_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/app/engine.h"
#include "engine/storage/prefs_store.h"
#include "game/core/game_manager.h"
#include "game/effects/diamond_effect.h"
#include "game/effects/effect_up_score.h"
#include "game/gameplay/gameplay_util.h"

namespace game {


void GamePlayManager::awake() {
  show(barcoin, true);
  show(btnBuilding, true);
  show(UI_Building, true);
  show(UI_NoBuilding, false);
  // The window's close button asks this scene first: the quit popup opens instead of a hard exit.
  if (auto* eng = world().service<engine::Engine>()) {
    eng->setQuitRequestHandler([ref = engine::Ref<GamePlayManager>(this)] {
      if (!ref || ref->isPendingDestroy()) return false;
      ref->onQuitRequest();
      return true;
    });
  }
}

void GamePlayManager::onDestroy() {
  if (auto* eng = world().service<engine::Engine>()) eng->setQuitRequestHandler({});
}

void GamePlayManager::start() {
  refreshCoinCounter();
  // The toggle icons start as the stored settings say, by the same rule as after a press.
  SetupMusicSetting();
  SetupSoundSetting();
  SetupVibrateSetting();
  SetupLevel();
  CheckCheat();
}

int GamePlayManager::Coin() const { return GameManager::Instance()->data.coin; }

void GamePlayManager::setCoin(int value) {
  GameManager* gm = GameManager::Instance();
  int before = gm->data.coin;
  gm->data.coin = value;
  // The balance is stored at once: a crash or a kill must not take back coins the counter showed.
  if (value != before) gm->SaveData();
  refreshCoinCounter();
}

void GamePlayManager::refreshCoinCounter() {
  if (!txt_coin) return;
  const int target = std::max(0, Coin() - DiamondEffect::coinsInFlightNow(DiamondEffect::Flight::GamePlay));
  EffectUpScore* fx = txt_coin->gameObject()->getComponent<EffectUpScore>();
  const bool counting = fx && fx->isActiveAndEnabled() && fx->mesEffect;
  if (shownCoin_ && target == *shownCoin_) {
    if (!counting) txt_coin->setText(std::to_string(target));  // a running count ends there anyway
    return;
  }
  // Counts up to a higher balance when the counter carries the effect, else just shows it.
  if (shownCoin_ && fx && fx->isActiveAndEnabled() && target > *shownCoin_) {
    fx->StartEffect(static_cast<float>(target), static_cast<float>(*shownCoin_));
  } else {
    if (fx) fx->StopEffect();  // a count still running would end on a balance that is no longer true
    txt_coin->setText(std::to_string(target));
  }
  shownCoin_ = target;
}

int GamePlayManager::fixHintLevel(int level, const std::vector<int>& skips) {
  int fix = level, count = 0;
  for (int e : skips) {
    if (level >= e - count) {
      ++fix;
      ++count;
    }
  }
  return fix;
}

std::optional<int> GamePlayManager::parseWholeNumber(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b == e) return std::nullopt;
  const char* first = text.data() + b;
  if (*first == '+') ++first;  // "+12" is 12, as a number field reads it
  int value = 0;
  auto [end, ec] = std::from_chars(first, text.data() + e, value);
  if (ec != std::errc() || end != text.data() + e) return std::nullopt;
  return value;
}

}  // namespace game
