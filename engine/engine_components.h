// The one place where the engine's own component types are registered by name: one registration
// function per folder, each defined in that folder's <folder>_components.cpp.
#pragma once

namespace engine {

class ComponentRegistry;

// Registers every engine component type (the list in engine_components.cpp). Registering again
// changes nothing.
void registerEngineComponents(ComponentRegistry& reg);

void registerAnimationComponents(ComponentRegistry& reg);
void registerAudioComponents(ComponentRegistry& reg);
void registerPhysicsComponents(ComponentRegistry& reg);
void registerRenderComponents(ComponentRegistry& reg);
void registerTweenComponents(ComponentRegistry& reg);
void registerUiComponents(ComponentRegistry& reg);

}  // namespace engine
