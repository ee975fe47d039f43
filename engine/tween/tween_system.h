// Runs every tween once a frame (Engine calls update() right after routines and delayed calls).
//
// Tweens are made with the functions of engine/tween/tween.h; this class keeps them. A tween made
// at any point joins at the next update(), which is the first to advance it. Completion callbacks
// run inside update(); they may make or kill tweens (new ones start counting next frame).
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class ComponentRegistry;
class GameObject;
namespace tween_detail { struct TweenState; }

class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Advances every tween by this frame's game (or real) time; drops tweens whose target died.
  void update();

  // Takes a new tween; it waits for the next update(). Returns the weak link a handle keeps.
  std::weak_ptr<tween_detail::TweenState> add(std::shared_ptr<tween_detail::TweenState> t);
  // Ends every tween that belongs to `owner` (tweens of its components included); with complete,
  // each jumps to its end and runs its callback.
  void killAll(const GameObject* owner, bool complete = false);
  // Ends every tween without callbacks (scene teardown, tests).
  void clear();
  std::size_t count() const;  // tweens waiting or running

 private:
  std::vector<std::shared_ptr<tween_detail::TweenState>> active_;
  std::vector<std::shared_ptr<tween_detail::TweenState>> pending_;  // joined at the next update
  bool updating_ = false;  // inside update(): active_ may only be marked, not resized
};


namespace tween_detail {
// Ends one tween now: jumps to its end value and, with runCallback, calls onComplete once.
void finish(TweenState& s, bool runCallback);
}  // namespace tween_detail

}  // namespace engine
