/*
 * Holds raw pointers to the registered systems and advances them. The list and each system's
 * manager_ change together, so a system sits in at most one list, once.
 */
#include "engine/render/particle_system_manager.h"

#include <algorithm>

#include "engine/object/object.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"

namespace engine {

ParticleSystemManager::~ParticleSystemManager() {
  // Systems may outlive the manager; with a null pointer their destructor skips remove.
  for (ParticleSystem* ps : systems_) ps->manager_ = nullptr;
}

void ParticleSystemManager::add(ParticleSystem* ps) {
  if (ps->manager_ == this) return;
  if (ps->manager_) ps->manager_->remove(ps);
  systems_.push_back(ps);
  ps->manager_ = this;
}

void ParticleSystemManager::remove(ParticleSystem* ps) {
  if (ps->manager_ != this) return;
  systems_.erase(std::remove(systems_.begin(), systems_.end(), ps), systems_.end());
  ps->manager_ = nullptr;
}

void ParticleSystemManager::update() {
  if (systems_.empty()) return;
  // A system's onStopped may enable, disable or destroy others: walk a checked snapshot.
  std::vector<Ref<ParticleSystem>> snapshot(systems_.begin(), systems_.end());
  float dt = Time::deltaTime();
  for (auto& ref : snapshot) {
    ParticleSystem* ps = ref.get();
    // The null test must come first. Systems added during the walk wait for the next update.
    if (!ps || ps->manager_ != this || ps->isPendingDestroy() || !ps->isActiveAndEnabled()) continue;
    ps->simulate(dt);
  }
}

}  // namespace engine
