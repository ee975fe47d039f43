#pragma once
namespace engine {
class ComponentRegistry;
class PhysicsWorld {
 public:
  void step(float dt);
};
void registerPhysicsComponents(ComponentRegistry& reg);
}  // namespace engine
