// Advances every live particle system once a frame (called by Engine after end-of-frame
// destruction, before rendering).
#pragma once
#include <vector>

#include "engine/render/particle_system.h"  // the component the manager advances

namespace engine {

class ParticleSystemManager {
 public:
  ~ParticleSystemManager();
  // Advances every enabled system on an active object by Time::deltaTime().
  void update();

  // Systems register themselves while enabled; not for other callers.
  void add(ParticleSystem* ps);
  void remove(ParticleSystem* ps);
  int count() const { return static_cast<int>(systems_.size()); }

 private:
  std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
