// ParticleSystem: short-lived sprites (sparkles, confetti, dust) emitted from the object.
//
// A cycle lasts `duration` seconds: `burstCount` particles at its start, `rate` per second during
// it; with `loop` the cycles repeat until stop(). Particles live in world space (they stay where
// they were emitted when the object moves), fly off within `spreadAngle` degrees around the
// object's up direction, fall with `gravity`, and fade from startColor to endColor while their
// size goes from startSize to startSize × endSizeFactor. Without a sprite they draw as round dots.
// All randomness comes from engine::Random. Simulated in game time by ParticleSystemManager.
#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine {

class ComponentRegistry;
class ParticleSystemManager;

class ParticleSystem : public WorldRenderer {
 public:
  float duration = 1;            // seconds per cycle
  bool loop = false;
  bool playOnAwake = true;       // plays whenever it becomes enabled
  int burstCount = 0;            // particles at the start of each cycle
  float rate = 10;               // particles per second during a cycle
  Vec2 lifetime{1, 1};           // seconds, [min, max]
  Vec2 speed{1, 2};              // world units per second, [min, max]
  Vec2 startSize{0.2f, 0.2f};    // world units, [min, max]
  float endSizeFactor = 1;       // size at the end of life, times the start size
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float gravity = 0;             // world units / s², downwards
  float spreadAngle = 360;       // degrees, the full cone around the object's up
  float shapeRadius = 0;         // particles start within this radius of the object (world units)
  std::function<void()> onStopped;  // once, when stopped and the last particle has died

  ~ParticleSystem() override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }  // live particles switch too

  void play();    // starts a cycle (no-op while playing)
  void stop();    // stops emitting; live particles finish their lives
  void clear();   // removes all live particles
  bool isPlaying() const { return playing_; }  // from play() until stop() or the last cycle's end
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Advances the simulation by dt seconds (ParticleSystemManager calls it with Time::deltaTime()).
  void simulate(float dt);

  void onEnable() override;
  void onDisable() override;
  void draw(DrawContext& ctx) override;

 private:
  friend void registerRenderComponents(ComponentRegistry& reg);
  friend class ParticleSystemManager;
  struct Particle {
    Vec2 pos, vel;
    float age, life, size;
  };
  void emit(int n);

  std::shared_ptr<Sprite> sprite_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool burstDue_ = false;
  bool stopReported_ = true;  // nothing to report until the first play()
  ParticleSystemManager* manager_ = nullptr;  // while registered
  float cycleTime_ = 0;
  float emitCarry_ = 0;  // fractional particles owed by `rate`
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace engine
