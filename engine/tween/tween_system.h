#pragma once
namespace engine {
class ComponentRegistry;
class TweenSystem {
 public:
  void update();
};
void registerTweenComponents(ComponentRegistry& reg);
}  // namespace engine
