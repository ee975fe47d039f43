// A single coin picture that flies along one or two legs to a world point and then hides.
//
// Moves are world-position tweens with the default ease. A new call replaces a flight still under
// way (the old one neither goes on nor hides the coin).
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/tween/tween_handle.h"

namespace game {

class EffectCoin : public engine::Component {
 public:
  // Shows the object, moves it to posEnd (world units) over 0.5 s, then hides it.
  void SetUp(engine::Vec3 posEnd);
  // Shows the object, moves it to posMid over 0.6 s, then to posEnd over 0.4 s, then hides it.
  void SetUp(engine::Vec3 posMid, engine::Vec3 posEnd);
  // The same two legs and timings as the two-point SetUp.
  void SetUpInGame(engine::Vec3 posMid, engine::Vec3 posEnd);

 private:
  using Leg = std::pair<engine::Vec3, float>;  // world point, seconds
  void fly(std::vector<Leg> legs);
  void next(std::vector<Leg> legs, std::size_t i, std::uint64_t serial);

  std::uint64_t serial_ = 0;  // which flight is current; older callbacks see a different value
  engine::TweenHandle leg_;
};

}  // namespace game
