#include "engine/animation/animation_system.h"
namespace engine {
void AnimationSystem::update() {}
void registerAnimationComponents(ComponentRegistry&) {}
}  // namespace engine
