/*
 * Defines the manager's update with an empty body, so calling it changes nothing.
 */
#include "engine/render/particles.h"
namespace engine {
void ParticleSystemManager::update() {}
}  // namespace engine
