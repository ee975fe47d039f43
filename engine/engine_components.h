// The one place where the engine's own component types are registered by name.
#pragma once
namespace engine {
class ComponentRegistry;
void registerEngineComponents(ComponentRegistry& reg);
}  // namespace engine
