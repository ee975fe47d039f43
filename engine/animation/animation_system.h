// Steps every enabled Animator on an active object once a frame (Engine calls update() right
// after the tweens). Animators join in onEnable and leave in onDisable, so disabled or inactive
// ones cost nothing and hold their pose.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/object/object.h"

namespace engine {

class Animator;
class ComponentRegistry;

class AnimationSystem {
 public:
  void update();                 // one step of each listed animator, in the order they were enabled
  void add(Animator* a);         // no-op when already listed
  void remove(Animator* a);      // safe during update(): the entry is cleared, swept afterwards
  std::size_t count() const;     // animators listed

 private:
  std::vector<Ref<Animator>> animators_;
  bool updating_ = false;
};


}  // namespace engine
