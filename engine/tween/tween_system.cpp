#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/time/time.h"
#include "engine/tween/tween_state.h"

namespace engine {
namespace tween_detail {
namespace {

// Float frame times (0.02f is not 0.02) add up a little short: 50 frames must still end a 1 s tween.
constexpr double kEps = 1e-5;

void start(TweenState& s) {
  s.started = true;
  if (s.driver) s.driver->begin(s.relative);
}

void write(TweenState& s, float linear) {
  if (!s.driver) return;
  float k = s.driver->usesEase() ? evaluateEase(s.ease, linear) : linear;
  s.driver->apply(k, linear);
}

void advance(TweenState& s, double dt) {
  if (!s.started) {
    s.waited += dt;
    if (s.waited + kEps < s.delay) return;
    dt = std::max(0.0, s.waited - s.delay);  // the rest of this frame counts towards the tween
    start(s);
  }
  s.elapsed += dt;
  double cycle = s.duration;
  if (cycle <= 0 || (s.loops > 0 && s.elapsed + kEps >= cycle * s.loops)) {
    finish(s, true);
    return;
  }
  double n = std::floor(s.elapsed / cycle);
  float linear = static_cast<float>(std::clamp((s.elapsed - n * cycle) / cycle, 0.0, 1.0));
  bool backwards = s.loopType == LoopType::Yoyo && std::fmod(n, 2.0) >= 1.0;
  write(s, backwards ? 1.0f - linear : linear);
}

}  // namespace

void finish(TweenState& s, bool runCallback) {
  if (s.dead) return;
  if (!s.started) start(s);
  // An even number of yoyo cycles comes back to where it started.
  bool backHome = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  write(s, backHome ? 0.0f : 1.0f);
  s.dead = true;
  if (runCallback && s.onComplete) {
    auto fn = std::move(s.onComplete);
    s.onComplete = nullptr;
    fn();
  }
}

}  // namespace tween_detail

using tween_detail::TweenState;

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

void TweenSystem::update() {
  if (!pending_.empty()) {
    active_.insert(active_.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.clear();
  }
  double scaled = Time::deltaTime(), real = Time::unscaledDeltaTime();
  // Callbacks only append to pending_, so indexing active_ stays valid; the copy keeps the tween
  // alive while its own callback runs.
  updating_ = true;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenState> s = active_[i];
    if (s->dead) continue;
    if (!s->targetAlive()) {
      s->dead = true;  // its target is gone: no write, no callback
      continue;
    }
    tween_detail::advance(*s, s->unscaled ? real : scaled);
  }
  updating_ = false;
  std::erase_if(active_, [](const std::shared_ptr<TweenState>& s) { return s->dead; });
}

std::weak_ptr<TweenState> TweenSystem::add(std::shared_ptr<TweenState> t) {
  std::weak_ptr<TweenState> w = t;
  pending_.push_back(std::move(t));
  return w;
}

void TweenSystem::killAll(const GameObject* owner, bool complete) {
  if (!owner) return;
  // Callbacks may add tweens (to pending_), so walk a copy.
  std::vector<std::shared_ptr<TweenState>> all = active_;
  all.insert(all.end(), pending_.begin(), pending_.end());
  for (auto& s : all) {
    if (s->dead || s->owner.get() != owner) continue;
    if (complete && s->targetAlive()) tween_detail::finish(*s, true);
    else s->dead = true;
  }
  std::erase_if(pending_, [](const std::shared_ptr<TweenState>& s) { return s->dead; });
}

void TweenSystem::clear() {
  for (auto& s : active_) s->dead = true;
  for (auto& s : pending_) s->dead = true;
  pending_.clear();
  if (!updating_) active_.clear();
}

std::size_t TweenSystem::count() const {
  auto live = [](const std::shared_ptr<TweenState>& s) { return !s->dead; };
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), live) +
                                  std::count_if(pending_.begin(), pending_.end(), live));
}

}  // namespace engine
