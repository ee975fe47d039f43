// A handle to one running tween, for configuring it right after creation and stopping it later.
//
// Setters return the handle so calls chain: tween::move(go, to, 0.3f).ease(Ease::OutBack).delay(0.1f).
// A handle does not keep its tween alive; once the tween finished, was killed or lost its target,
// every call is a no-op and isActive() is false. Defaults: ease OutQuad, no delay, one cycle, game
// time, absolute target.
#pragma once
#include <functional>
#include <memory>

#include "engine/tween/ease.h"

namespace engine {

namespace tween_detail { struct TweenState; }

enum class LoopType {
  Restart,  // every cycle runs start → target
  Yoyo,     // cycles alternate start → target, target → start
};

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<tween_detail::TweenState> s) : s_(std::move(s)) {}

  TweenHandle& ease(Ease e);                              // curve of each cycle (default OutQuad)
  TweenHandle& delay(float seconds);                      // wait before starting; only before it started
  TweenHandle& onComplete(std::function<void()> fn);      // called once, after the last cycle
  TweenHandle& loops(int n, LoopType type = LoopType::Restart);  // n cycles in all (-1 forever; 0 counts as 1)
  TweenHandle& unscaled(bool realTime = true);            // advance by real time, ignoring Time::timeScale
  TweenHandle& relative(bool rel = true);                 // the target is an offset from the start value

  // Stops the tween. With complete, the value jumps to the end and onComplete runs first.
  void kill(bool complete = false);
  // Jumps to the end value (the target; for Yoyo with an even cycle count, the start), runs
  // onComplete, and ends the tween.
  void complete();
  bool isActive() const;  // waiting or running, with its target alive

 private:
  std::shared_ptr<tween_detail::TweenState> live() const;
  std::weak_ptr<tween_detail::TweenState> s_;
};

}  // namespace engine
