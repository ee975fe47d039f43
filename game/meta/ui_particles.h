// UiParticles: puffs of smoke, sparkles and the like drawn inside the interface, so they sit in
// front of the panels they belong to (world particles are drawn under the whole interface).
//
// One cycle lasts `duration` seconds: `burstCount` puffs at its start and `rate` a second during
// it. Puffs start within `shapeRadius` of the element's pivot, fly off within `spreadAngle`
// degrees around up at `speed` canvas units a second, fall with `gravity`, and fade from
// startColor to endColor while growing from startSize to startSize × endSizeFactor. Positions are
// in the element's own space, so the puffs move with the panel. Simulated in game time.
//
// Plays whenever it becomes active and enabled (with playOnAwake). `onStopped` runs once when a
// played cycle has ended and its last puff has faded; a puff-less cycle (rate 0, burst 0) ends at
// its duration.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace game {

class UiParticles : public engine::Graphic {
 public:
  float duration = 1;
  bool playOnAwake = true;
  int burstCount = 8;
  float rate = 0;
  engine::Vec2 lifetime{0.6f, 1.0f};   // seconds, [min, max]
  engine::Vec2 speed{60, 160};         // canvas units / s, [min, max]
  engine::Vec2 startSize{60, 90};      // canvas units, [min, max]
  float endSizeFactor = 1.6f;
  engine::Color startColor = engine::Color::white();
  engine::Color endColor{1, 1, 1, 0};
  float gravity = 0;                   // canvas units / s², downwards
  float spreadAngle = 360;
  float shapeRadius = 0;
  std::shared_ptr<engine::Sprite> sprite;
  bool deactivateWhenDone = false;  // a one-off effect switches its object off once it is over
  std::function<void()> onStopped;

  UiParticles() { setRaycastTarget(false); }  // puffs never catch the pointer
  void play();   // starts a cycle (restarts a running one)
  void stop();   // stops emitting; live puffs fade out
  bool isAlive() const { return playing_ || !puffs_.empty(); }
  int puffCount() const { return static_cast<int>(puffs_.size()); }

  void onEnable() override;
  void onDisable() override;
  void update() override;
  void draw(const engine::UiDrawContext& ctx) override;

 private:
  struct Puff {
    engine::Vec2 pos, vel;
    float age, life, size;
  };
  void emit(int n);
  std::vector<Puff> puffs_;
  bool playing_ = false;
  bool report_ = false;  // a played cycle has not reported its end yet
  float cycleTime_ = 0;
  float carry_ = 0;
};

}  // namespace game
