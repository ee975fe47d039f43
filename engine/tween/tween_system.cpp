#include "engine/tween/tween_system.h"
namespace engine {
void TweenSystem::update() {}
void registerTweenComponents(ComponentRegistry&) {}
}  // namespace engine
