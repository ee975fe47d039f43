/*
 * Declares a stateless particle system manager whose single operation is update.
 */
#pragma once
namespace engine {
class ParticleSystemManager {
 public:
  void update();
};
}  // namespace engine
