/*
 * Each entry point turns its points into timed legs; fly() cancels the running leg and next()
 * plays the list one index at a time, each completion starting the one after.
 */
#include "game/effects/effect_coin.h"

#include "engine/object/game_object.h"
#include "engine/tween/tween.h"

namespace game {

void EffectCoin::SetUp(engine::Vec3 posEnd) { fly({{posEnd, 0.5f}}); }

void EffectCoin::SetUp(engine::Vec3 posMid, engine::Vec3 posEnd) { fly({{posMid, 0.6f}, {posEnd, 0.4f}}); }

void EffectCoin::SetUpInGame(engine::Vec3 posMid, engine::Vec3 posEnd) { SetUp(posMid, posEnd); }

void EffectCoin::fly(std::vector<Leg> legs) {
  leg_.kill();
  gameObject()->setActive(true);
  next(std::move(legs), 0, ++serial_);
}

void EffectCoin::next(std::vector<Leg> legs, std::size_t i, std::uint64_t serial) {
  if (i >= legs.size()) {
    gameObject()->setActive(false);
    return;
  }
  // Copied out before the capture below moves legs away.
  const Leg leg = legs[i];
  // The callback may outlive the component; get() is then null.
  engine::Ref<EffectCoin> self(this);
  leg_ = engine::tween::move(gameObject(), leg.first, leg.second).onComplete([self, legs = std::move(legs), i, serial] {
    if (EffectCoin* me = self.get(); me && me->serial_ == serial) me->next(legs, i + 1, serial);
  });
}

}  // namespace game
