#pragma once
#include <string>
namespace engine {
struct EngineConfig;
class World;
class ComponentRegistry;
class Renderer {
 public:
  explicit Renderer(const EngineConfig& cfg);
  void render(World& world);
  bool savePng(const std::string& path);
};
void registerRenderComponents(ComponentRegistry& reg);
}  // namespace engine
