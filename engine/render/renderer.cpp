#include "engine/render/renderer.h"
namespace engine {
Renderer::Renderer(const EngineConfig&) {}
void Renderer::render(World&) {}
bool Renderer::savePng(const std::string&) { return false; }
void registerRenderComponents(ComponentRegistry&) {}
}  // namespace engine
