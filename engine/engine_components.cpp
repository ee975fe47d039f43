/*
 * Passes one registry to the registration function of each listed folder; a new folder needs its
 * call here.
 */
#include "engine/engine_components.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& reg) {
  registerAnimationComponents(reg);
  registerAudioComponents(reg);
  registerPhysicsComponents(reg);
  registerRenderComponents(reg);
  registerTweenComponents(reg);
  registerUiComponents(reg);
}

}  // namespace engine
