#pragma once
#include <SDL.h>

#include <string>

#include "engine/core/math.h"

namespace engine {
struct EngineConfig;
class World;
class ComponentRegistry;
// STUB: the render helper replaces this file with the real renderer, keeping these calls.
class Renderer {
 public:
  explicit Renderer(const EngineConfig& cfg);
  void render(World& world);
  bool savePng(const std::string& path);
  bool hasWindow() const { return false; }
  Vec2 windowToScreen(int wx, int wy) const { return {float(wx), float(wy)}; }
  void windowSize(int& w, int& h) const { w = h = 1; }
  void onWindowEvent(const SDL_WindowEvent&) {}
};
void registerRenderComponents(ComponentRegistry& reg);
}  // namespace engine
