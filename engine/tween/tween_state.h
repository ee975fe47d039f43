// The record behind a TweenHandle: timing, loops, callback, and the driver that reads and writes
// the animated value. Internal to the tween system; game code holds TweenHandles.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace engine::tween_detail {

// Reads the start value and writes eased values of one property.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Called once when the tween starts (after its delay): capture the start value.
  virtual void begin(bool relative) = 0;
  // k: eased progress; exactly 0 and 1 at the ends of a cycle, which must write the start and end
  // values exactly. linear: the uneased progress, for drivers that shape their own motion.
  virtual void apply(float k, float linear) = 0;
  // Shakes follow their own envelope, not the tween's ease.
  virtual bool usesEase() const { return true; }
};

struct TweenState {
  // The tween ends with these: an empty Ref means the target died (dropped without callback).
  Ref<GameObject> owner;
  Ref<Component> component;
  bool hasComponent = false;

  std::unique_ptr<TweenDriver> driver;  // null for delayed calls
  float duration = 0;                   // seconds of one cycle
  float delay = 0;                      // seconds before the start
  Ease ease = Ease::OutQuad;
  int loops = 1;                        // cycles; -1 forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool relative = false;
  std::function<void()> onComplete;

  bool started = false;  // delay over, start value captured
  bool dead = false;     // finished, killed or dropped: skipped and swept
  double waited = 0;     // seconds of delay elapsed
  double elapsed = 0;    // seconds since the start, across cycles

  bool targetAlive() const {
    GameObject* g = owner.get();
    if (!g || g->isPendingDestroy()) return false;
    if (!hasComponent) return true;
    Component* c = component.get();
    return c && !c->isPendingDestroy();
  }
};

// Blending for the value kinds tweens carry.
inline float mix(float a, float b, float k) { return a + (b - a) * k; }
inline Vec3 mix(Vec3 a, Vec3 b, float k) { return Vec3::lerp(a, b, k); }
inline Color mix(Color a, Color b, float k) { return Color::lerp(a, b, k); }
inline float plus(float a, float b) { return a + b; }
inline Vec3 plus(Vec3 a, Vec3 b) { return a + b; }
inline Color plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A property read by `get` at the start and written by `set` each frame. The accessors check their
// own target (they hold Refs) and do nothing once it is gone.
template <typename V>
class PropertyDriver : public TweenDriver {
 public:
  PropertyDriver(std::function<V()> get, std::function<void(const V&)> set, V to, std::optional<V> from = {})
      : get_(std::move(get)), set_(std::move(set)), to_(to), fixedFrom_(from) {}
  void begin(bool relative) override {
    from_ = fixedFrom_ ? *fixedFrom_ : get_();
    end_ = relative ? plus(from_, to_) : to_;
  }
  void apply(float k, float) override { set_(k == 1.0f ? end_ : k == 0.0f ? from_ : mix(from_, end_, k)); }

 private:
  std::function<V()> get_;
  std::function<void(const V&)> set_;
  V to_{}, from_{}, end_{};
  std::optional<V> fixedFrom_;
};

// Makes a tween of `owner` (and `component`, when given) and hands it to the engine's tween
// system. `what` names the call in the log line when owner is null or no engine runs.
TweenHandle launch(GameObject* owner, Component* component, std::unique_ptr<TweenDriver> driver, float duration,
                   const char* what);

}  // namespace engine::tween_detail
