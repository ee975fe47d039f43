#pragma once
namespace engine {
class ComponentRegistry;
class AnimationSystem {
 public:
  void update();
};
void registerAnimationComponents(ComponentRegistry& reg);
}  // namespace engine
