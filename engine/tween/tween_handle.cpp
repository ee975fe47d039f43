/*
 * Forwards calls to the TweenState through a weak reference, so a handle may outlast its tween.
 * Each call first asks live(), which yields the state only while it exists and is not marked dead;
 * the shared_ptr it returns keeps the state in memory until the call is done.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tween_state.h"
#include "engine/tween/tween_system.h"

namespace engine {

using tween_detail::TweenState;

std::shared_ptr<TweenState> TweenHandle::live() const {
  auto s = s_.lock();
  return s && !s->dead ? s : nullptr;
}

TweenHandle& TweenHandle::ease(Ease e) {
  if (auto s = live()) s->ease = e;
  return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
  if (auto s = live(); s && !s->started) s->delay = seconds > 0 ? seconds : 0;
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
  if (auto s = live()) s->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::loops(int n, LoopType type) {
  if (auto s = live()) {
    s->loops = n < 0 ? -1 : (n == 0 ? 1 : n);
    s->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::unscaled(bool realTime) {
  if (auto s = live()) s->unscaled = realTime;
  return *this;
}

TweenHandle& TweenHandle::relative(bool rel) {
  // A driver takes this flag only in begin(), so changing it after the start would come too late.
  if (auto s = live(); s && !s->started) s->relative = rel;
  return *this;
}

void TweenHandle::kill(bool complete) {
  auto s = live();
  if (!s) return;
  // Finishing needs a living target; without one, even a completing kill just marks the state dead
  // and runs no callback here.
  if (complete && s->targetAlive()) tween_detail::finish(*s, true);
  else s->dead = true;
}

void TweenHandle::complete() { kill(true); }

bool TweenHandle::isActive() const {
  auto s = live();
  return s && s->targetAlive();
}

}  // namespace engine
