#include "engine/engine_components.h"

#include "engine/animation/animation_system.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& reg) {
  registerRenderComponents(reg);
  registerUiComponents(reg);
  registerPhysicsComponents(reg);
  registerAudioComponents(reg);
  registerAnimationComponents(reg);
  registerTweenComponents(reg);
}

}  // namespace engine
