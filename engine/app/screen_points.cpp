#include "engine/app/engine.h"
#include "engine/app/pointer_script.h"

namespace engine {

// Until the camera lands: the default camera (half-height 10 units, centred).
Vec2 worldToScreenPoint(Vec2 world) {
  const auto& d = Engine::get().config().device;
  float ppu = d.height / 20.0f;
  return {d.width * 0.5f + world.x * ppu, d.height * 0.5f + world.y * ppu};
}

std::optional<Vec2> screenCenterOfNamed(const std::string& name) {
  GameObject* go = Engine::get().world().find(name);
  if (!go) return std::nullopt;
  return worldToScreenPoint(go->transform().position().xy());
}

}  // namespace engine
