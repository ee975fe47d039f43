/*
 * Keeps the list of animators and ticks the active ones on each update. During an update, remove()
 * only clears entries and add() only appends, so the loop's indices stay valid; cleared entries
 * are swept once the loop ends.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/assets/component_registry.h"

namespace engine {

void AnimationSystem::update() {
  updating_ = true;
  // Events may enable animators (appended: they step from the next frame) or disable some.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Looked up by index each time, since an add() during a tick may reallocate the vector.
    Animator* a = animators_[i].get();
    if (!a || a->isPendingDestroy() || !a->isActiveAndEnabled()) continue;
    a->tick();
  }
  updating_ = false;
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

void AnimationSystem::add(Animator* a) {
  if (!a) return;
  for (auto& r : animators_) if (r.get() == a) return;
  animators_.emplace_back(a);
}

void AnimationSystem::remove(Animator* a) {
  for (auto& r : animators_) if (r.get() == a) r.reset();
  if (!updating_) std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

std::size_t AnimationSystem::count() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return bool(r); }));
}

}  // namespace engine
