/*
 * Plays an AnimatorController's states on one object: a tick moves the layers' clocks on, fires
 * the events they passed, takes at most one transition per layer and then writes the pose. ready()
 * rebuilds params_ and layers_ whenever controller_ is not the one in readyFor_, and the two
 * arrays may be indexed only while those match. Layers change state through enter(), whose serial
 * number lets the event code notice it. Event handlers can call back into play() or
 * setController(), so both are checked again after an event has run.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// Float frame times (0.02f is not 0.02) add up a little short: 25 frames must reach 0.5 s.
constexpr double kEps = 1e-5;

double sampleTime(const AnimationClip& c, double time) {
  if (c.duration <= 0) return 0;
  if (c.loop) return std::fmod(time, static_cast<double>(c.duration));
  return std::min(time, static_cast<double>(c.duration));
}

}  // namespace

// ---- set-up ----

void Animator::setController(std::shared_ptr<AnimatorController> c) {
  controller_ = std::move(c);
  // Forces a full set-up even for the same controller, so parameters and layers start over. It
  // also covers a new controller allocated at the address of the one just released, which the
  // pointer test in ready() would take for the old one.
  readyFor_ = nullptr;
  ready();
}

bool Animator::ready() {
  if (!controller_) {
    readyFor_ = nullptr;
    layers_.clear();
    params_.clear();
    return false;
  }
  if (readyFor_ == controller_.get()) return true;
  readyFor_ = controller_.get();
  params_.clear();
  for (auto& [name, value] : controller_->parameters()) params_.push_back(value);
  const auto& layers = controller_->layers();
  layers_.assign(layers.size(), LayerRun{});
  for (std::size_t li = 0; li < layers.size(); ++li) {
    auto& binds = layers_[li].bindings;
    binds.resize(layers[li].states.size());
    // One slot per track, in the order of clip.tracks: writePose uses the same index for both.
    for (std::size_t s = 0; s < binds.size(); ++s) binds[s].resize(layers[li].states[s].clip.tracks.size());
    enter(static_cast<int>(li), layers[li].defaultState, 0);
  }
  return true;
}

void Animator::awake() { ready(); }

// With an unchanged controller ready() does nothing, so playback resumes where it was when the
// animator was disabled.
void Animator::onEnable() {
  ready();
  if (auto* animation = world().service<AnimationSystem>()) animation->add(this);
}

void Animator::onDisable() {
  if (auto* animation = world().service<AnimationSystem>()) animation->remove(this);
}

bool Animator::validLayer(int layer, const char* what) const {
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
  log::error("animator on '{}': {}: no layer {} in {}", gameObject() ? gameObject()->name() : "?", what, layer,
             controller_ ? controller_->name() : "(no controller)");
  return false;
}

// ---- control ----

void Animator::play(const std::string& state, int layer, float normalizedTime) {
  auto keep = controller_;
  if (!ready()) {
    log::error("animator on '{}': play(\"{}\"): no controller", gameObject() ? gameObject()->name() : "?", state);
    return;
  }
  if (!validLayer(layer, "play")) return;
  int idx = controller_->layers()[layer].findState(state);
  if (idx < 0) {
    log::error("animator on '{}': play: no state \"{}\" in layer {} of {}", gameObject() ? gameObject()->name() : "?",
               state, layer, controller_->name());
    return;
  }
  const AnimationClip& clip = controller_->layers()[layer].states[idx].clip;
  // normalizedTime counts clip lengths: 0.5 of a 2 s clip is 1 s, and a negative value means the
  // start. A looping clip keeps whole loops, so 2.25 becomes 4.5 s; others stop at the end.
  double t = std::max(0.0f, normalizedTime) * static_cast<double>(clip.duration);
  if (!clip.loop) t = std::min(t, static_cast<double>(clip.duration));
  // No event fires yet: enter() marks the layer as just entered, and the next advance() includes
  // events exactly at t. Playing the current state again restarts it.
  enter(layer, idx, t);
}

void Animator::setBool(const std::string& name, bool value) {
  int idx = ready() ? controller_->findParameter(name) : -1;
  if (idx < 0) {
    // Each unknown name is logged once per animator, so a call made every frame does not flood the
    // log. The prefix keeps these keys apart from the event names in the same list.
    std::string key = "param:" + name;
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    log::error("animator on '{}': setBool: no parameter \"{}\" in {}", gameObject() ? gameObject()->name() : "?", name,
               controller_ ? controller_->name() : "(no controller)");
    return;
  }
  params_[idx] = value;
}

bool Animator::getBool(const std::string& name) const {
  if (!controller_) return false;
  int idx = controller_->findParameter(name);
  if (idx < 0) return false;
  // A const method cannot run ready(), so before set-up this gives the initial value that ready()
  // would copy.
  if (readyFor_ != controller_.get()) return controller_->parameters()[idx].second;
  return params_[idx];
}

std::string Animator::currentState(int layer) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers().size())) return {};
  const AnimatorLayer& l = controller_->layers()[layer];
  int s = readyFor_ == controller_.get() ? layers_[layer].state : l.defaultState;
  return s >= 0 ? l.states[s].name : std::string();
}

float Animator::normalizedTime(int layer) const {
  if (!controller_ || readyFor_ != controller_.get() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  const AnimationClip& c = clipOf(layer);
  // A clip without length counts as finished. For a looping clip the result goes past 1: 2.5 s
  // into a 1 s clip gives 2.5.
  if (c.duration <= 0) return 1;
  return static_cast<float>(layers_[layer].time / c.duration);
}

bool Animator::isPlaying() const {
  if (!controller_ || !isActiveAndEnabled()) return false;
  if (readyFor_ != controller_.get()) return true;
  for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
    if (layers_[li].state < 0) continue;
    const AnimationClip& c = clipOf(li);
    if (c.loop || layers_[li].time + kEps < c.duration) return true;
  }
  return false;
}

// ---- stepping ----

const AnimationClip& Animator::clipOf(int layer) const {
  return controller_->layers()[layer].states[layers_[layer].state].clip;
}

void Animator::enter(int layer, int state, double time) {
  LayerRun& l = layers_[layer];
  l.state = state;
  l.time = time;
  l.justEntered = true;
  // Rises even when the same state is entered again, so fireEvents also notices a restart.
  ++l.serial;
}

void Animator::tick() {
  auto keep = controller_;  // an event may replace the controller; its clips must outlive this step
  if (!ready()) return;
  double dt = static_cast<double>(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed_;
  for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
    advance(li, dt);
    // A handler replaced the controller, so layers_ now belongs to another one. The rest of this
    // step is dropped, and the new controller advances from the next tick.
    if (readyFor_ != keep.get()) return;
    checkTransitions(li);
    if (readyFor_ != keep.get()) return;
  }
  // A handler may have disabled the animator or its object; the pose is then left as it was.
  if (isActiveAndEnabled()) writePose();
}

void Animator::advance(int layer, double dt) {
  LayerRun& l = layers_[layer];
  if (l.state < 0) return;
  const AnimationClip& c = clipOf(layer);
  double from = l.time;
  bool inclusive = l.justEntered;
  // Cleared before any event fires, so that a play() from a handler can set it again for the state
  // it enters.
  l.justEntered = false;
  double to = from + dt;
  if (!c.loop && to + kEps >= c.duration) to = c.duration;  // hold the last frame
  // Stored before the events fire: handlers see the new time, and a play() among them is not
  // overwritten afterwards.
  l.time = to;
  fireEvents(layer, from, to, inclusive);
}

void Animator::fireEvents(int layer, double from, double to, bool inclusive) {
  const AnimationClip& c = clipOf(layer);
  if (c.events.empty()) return;
  const std::uint64_t serial = layers_[layer].serial;
  const AnimatorController* ctrl = readyFor_;
  // Both ends shift by the same kEps, so neighbouring steps neither skip nor repeat an event: one
  // at 0.5 fires in the step 0.48 to 0.5 and not in the step that starts at 0.5. Only a step that
  // has just entered its state includes its start.
  auto hit = [&](double t) { return (inclusive ? t + kEps >= from : t > from + kEps) && t <= to + kEps; };
  // Calls the event on every component of this object; false once the event moved this layer
  // to another state (or replaced the controller): the rest belong to a clip no longer playing.
  auto fire = [&](const AnimationEvent& e) {
    std::vector<Ref<Component>> targets;
    // Collected first, because a handler may add or remove components while the calls are being
    // made.
    for (auto& comp : gameObject()->components()) targets.emplace_back(comp.get());
    const nlohmann::json* arg = e.argument.is_null() ? nullptr : &e.argument;
    bool answered = false;
    for (auto& r : targets) {
      Component* comp = r.get();
      if (comp && !comp->isPendingDestroy() && ComponentRegistry::global().call(comp, e.method, arg)) answered = true;
    }
    if (!answered) {
      std::string key = "event:" + e.method;
      if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
        reported_.push_back(key);
        log::warn("animator on '{}': event '{}': no component of the object has that method", gameObject()->name(), e.method);
      }
    }
    // The controller is compared first: after a change, layers_ may no longer have this layer.
    return readyFor_ == ctrl && layers_[layer].serial == serial;
  };
  if (!c.loop || c.duration <= 0) {
    for (const AnimationEvent& e : c.events)
      if (hit(e.time) && !fire(e)) return;
    return;
  }
  const double d = c.duration;
  // Counts the loops the step touches. With d = 1, a step from 1.9 to 2.1 gives k0 = 1 and k1 = 2:
  // an event at 0.95 fires as 1.95 in loop 1, then one at 0 fires as 2.0 in loop 2.
  auto k0 = static_cast<long long>(std::floor((from - kEps) / d));
  auto k1 = static_cast<long long>(std::floor((to + kEps) / d));
  k0 = std::max(k0, k1 - 1000);  // a huge step fires the recent loops only
  for (long long k = std::max(0LL, k0); k <= k1; ++k) {
    for (const AnimationEvent& e : c.events) {
      double t = static_cast<double>(k) * d + e.time;
      if (hit(t) && !fire(e)) return;
    }
  }
}

void Animator::checkTransitions(int layer) {
  LayerRun& l = layers_[layer];
  if (l.state < 0) return;
  for (const AnimatorTransition& t : controller_->layers()[layer].transitions) {
    // A negative from matches any state except the target itself; otherwise the transition would
    // restart its own target on every step while its conditions hold.
    if (t.from < 0 ? t.to == l.state : t.from != l.state) continue;
    bool holds = std::all_of(t.when.begin(), t.when.end(), [&](const std::pair<int, bool>& w) { return params_[w.first] == w.second; });
    // exitTime is in clip lengths of unwrapped time: 0.9 of a 2 s clip is reached at 1.8 s, and
    // 1.5 on a looping clip waits until halfway through the second loop.
    if (holds && t.exitTime) holds = l.time + kEps >= static_cast<double>(*t.exitTime) * clipOf(layer).duration;
    if (!holds) continue;
    // The new state shows its first frame now; its events at the start fire with it.
    enter(layer, t.to, 0);
    // The call below fires the events at 0 itself; with the flag left set, the next advance()
    // would fire them again.
    layers_[layer].justEntered = false;
    fireEvents(layer, 0, 0, true);
    // The first match in list order wins, and the new state's own transitions wait for the next
    // tick.
    return;
  }
}

void Animator::writePose() {
  GameObject& root = *gameObject();
  // Layers write in order, so where two of them drive the same property the later layer writes
  // last.
  for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
    LayerRun& l = layers_[li];
    if (l.state < 0) continue;
    const AnimatorState& st = controller_->layers()[li].states[l.state];
    auto t = static_cast<float>(sampleTime(st.clip, l.time));
    auto& binds = l.bindings[l.state];
    for (std::size_t i = 0; i < st.clip.tracks.size(); ++i) writeTrack(st.clip.tracks[i], binds[i], t, root, st.name);
  }
}

}  // namespace engine
