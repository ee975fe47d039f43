/*
 * Turns each tween call into a driver plus a TweenState and hands the state to the TweenSystem of
 * the owner's world. The transform calls differ only in the getter and setter they give
 * transformTween(), shakes add a random path, and value() brings its own setter; all creation ends
 * in launch(). The accessors hold Refs instead of raw pointers because they run long after the
 * creating call has returned. No start value is read here: that waits for the driver's begin().
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/tween/shake_path.h"
#include "engine/tween/tween_state.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace tween_detail {

// Without an owner, a world or a TweenSystem this logs an error and returns an empty handle. The
// handle's setters do nothing on an empty handle, so callers can chain them without checking.
TweenHandle launch(GameObject* owner, Component* component, std::unique_ptr<TweenDriver> driver, float duration,
                   const char* what) {
  if (!owner) {
    log::error("tween::{}: no target object; nothing animated", what);
    return {};
  }
  TweenSystem* tweens = owner->world() ? owner->world()->service<TweenSystem>() : nullptr;
  if (!tweens) {
    log::error("tween::{} on '{}': no engine is running", what, owner->name());
    return {};
  }
  auto s = std::make_shared<TweenState>();
  s->owner = owner;
  // Kept apart from the Ref, since an empty Ref alone cannot tell a destroyed component from a
  // tween that never had one; targetAlive() needs the difference.
  s->hasComponent = component != nullptr;
  s->component = component;
  s->driver = std::move(driver);
  // The comparison turns negative and NaN durations into 0.
  s->duration = duration > 0 ? duration : 0;
  return TweenHandle(tweens->add(std::move(s)));
}

namespace {

// Oscillates a Vec3 property around its start value along a precomputed path.
class ShakeDriver : public TweenDriver {
 public:
  ShakeDriver(std::function<Vec3()> get, std::function<void(const Vec3&)> set, ShakePath path)
      : get_(std::move(get)), set_(std::move(set)), path_(std::move(path)) {}
  void begin(bool) override { base_ = get_(); }
  // Every write starts from base_ and not from the current value, so offsets never add up from
  // frame to frame. Both ends write base_ itself, which leaves no rounding residue in the
  // property.
  void apply(float, float linear) override {
    if (linear <= 0.0f || linear >= 1.0f) set_(base_);
    else set_(base_ + path_.sample(linear));
  }
  bool usesEase() const override { return false; }

 private:
  std::function<Vec3()> get_;
  std::function<void(const Vec3&)> set_;
  ShakePath path_;
  Vec3 base_{};
};

// The component passed to launch() is null, so the tween's life depends on the object alone.
template <typename V, typename Get, typename Set>
TweenHandle transformTween(GameObject* go, V to, float duration, const char* what, Get get, Set set) {
  Ref<GameObject> ref(go);
  auto driver = std::make_unique<PropertyDriver<V>>(
      [ref, get]() -> V { return ref ? get(ref->transform()) : V{}; },
      [ref, set](const V& v) { if (ref) set(ref->transform(), v); }, to);
  return launch(go, nullptr, std::move(driver), duration, what);
}

// The path is built before launch() checks the owner, so random numbers are drawn even when go is
// null. Its swing count comes from the duration given here.
TweenHandle shake(GameObject* go, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                  bool rotation) {
  Ref<GameObject> ref(go);
  std::function<Vec3()> get;
  std::function<void(const Vec3&)> set;
  if (rotation) {
    // The single rotation angle travels in z; the setter drops the path's x and y offsets.
    get = [ref]() { return ref ? Vec3{0, 0, ref->transform().localRotation()} : Vec3{}; };
    set = [ref](const Vec3& v) { if (ref) ref->transform().setLocalRotation(v.z); };
  } else {
    get = [ref]() { return ref ? ref->transform().localScale() : Vec3{}; };
    set = [ref](const Vec3& v) { if (ref) ref->transform().setLocalScale(v); };
  }
  auto driver = std::make_unique<ShakeDriver>(std::move(get), std::move(set),
                                              makeShakePath(duration, strength, vibrato, randomness, fadeOut));
  return launch(go, nullptr, std::move(driver), duration, rotation ? "shakeRotation" : "shakeScale");
}

}  // namespace
}  // namespace tween_detail

namespace tween {

using namespace tween_detail;

TweenHandle move(GameObject* go, Vec3 to, float duration) {
  return transformTween(go, to, duration, "move", [](Transform& t) { return t.position(); },
                        [](Transform& t, Vec3 v) { t.setPosition(v); });
}

TweenHandle localMove(GameObject* go, Vec3 to, float duration) {
  return transformTween(go, to, duration, "localMove", [](Transform& t) { return t.localPosition(); },
                        [](Transform& t, Vec3 v) { t.setLocalPosition(v); });
}

TweenHandle scale(GameObject* go, Vec3 to, float duration) {
  return transformTween(go, to, duration, "scale", [](Transform& t) { return t.localScale(); },
                        [](Transform& t, Vec3 v) { t.setLocalScale(v); });
}

TweenHandle scale(GameObject* go, float to, float duration) { return scale(go, Vec3{to, to, to}, duration); }

TweenHandle scaleX(GameObject* go, float to, float duration) {
  // Only x is read and written, so a scaleY tween can run alongside.
  return transformTween(go, to, duration, "scaleX", [](Transform& t) { return t.localScale().x; },
                        [](Transform& t, float v) { Vec3 s = t.localScale(); s.x = v; t.setLocalScale(s); });
}

TweenHandle scaleY(GameObject* go, float to, float duration) {
  return transformTween(go, to, duration, "scaleY", [](Transform& t) { return t.localScale().y; },
                        [](Transform& t, float v) { Vec3 s = t.localScale(); s.y = v; t.setLocalScale(s); });
}

// Blends the angles as plain numbers: if rotation() reads 350 and the target is 10, the value runs
// down through 180 instead of turning 20 degrees onward.
TweenHandle rotate(GameObject* go, float degrees, float duration) {
  return transformTween(go, degrees, duration, "rotate", [](Transform& t) { return t.rotation(); },
                        [](Transform& t, float v) { t.setRotation(v); });
}

TweenHandle shakeScale(GameObject* go, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return shake(go, duration, strength, vibrato, randomness, fadeOut, false);
}
TweenHandle shakeScale(GameObject* go, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return shake(go, duration, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut, false);
}
TweenHandle shakeRotation(GameObject* go, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return shake(go, duration, strength, vibrato, randomness, fadeOut, true);
}
TweenHandle shakeRotation(GameObject* go, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
  return shake(go, duration, Vec3{0, 0, strength}, vibrato, randomness, fadeOut, true);
}

// Passing from as the fixed start makes begin() use it without calling the getter. With
// relative(), from = 2 and to = 3 end at 5. An empty setter is skipped on each write.
TweenHandle value(GameObject* owner, float from, float to, float duration, std::function<void(float)> setter) {
  Ref<GameObject> ref(owner);
  auto driver = std::make_unique<PropertyDriver<float>>(
      [from] { return from; },
      [ref, setter = std::move(setter)](const float& v) { if (ref && setter) setter(v); }, to, from);
  return launch(owner, nullptr, std::move(driver), duration, "value");
}

// A tween with no driver and zero duration, which leaves only the delay and the completion
// callback. If launch() fails, h is empty and fn is discarded uncalled.
TweenHandle delayedCall(GameObject* owner, float delay, std::function<void()> fn) {
  TweenHandle h = launch(owner, nullptr, nullptr, 0, "delayedCall");
  h.delay(delay).onComplete(std::move(fn));
  return h;
}

// A null object, or one without a world, is passed over silently, unlike in the creating calls,
// which log it.
void killAll(GameObject* go, bool complete) {
  TweenSystem* tweens = go && go->world() ? go->world()->service<TweenSystem>() : nullptr;
  if (tweens) tweens->killAll(go, complete);
}

}  // namespace tween
}  // namespace engine
