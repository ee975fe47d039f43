/*
 * Converts world points and named objects to screen points, through the main camera or a UI
 * element's canvas.
 */
#include "engine/app/screen_points.h"

#include "engine/app/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vec2 worldToScreenPoint(const Engine& engine, Vec2 world) {
  if (Camera* cam = Camera::main()) return cam->worldToScreen(Vec3{world, 0});
  // No camera in the scene: the renderer's default view (half-height 10 units, centred).
  const auto& d = engine.config().device;
  // On a screen 1000 pixels high this is 50 pixels a unit, so world y 3 lands at 500 + 150 = 650.
  float ppu = d.height / 20.0f;
  return {d.width * 0.5f + world.x * ppu, d.height * 0.5f + world.y * ppu};
}

std::optional<Vec2> screenCenterOfNamed(Engine& engine, const std::string& name) {
  GameObject* go = engine.world().find(name);
  if (!go) return std::nullopt;
  if (auto* rt = go->getComponent<RectTransform>()) {
    if (Canvas* cv = rt->canvas()) {
      auto c = rt->worldCorners();
      // The midpoint of two opposite corners is the centre, also when the rectangle is rotated.
      return cv->canvasToScreen((c[0] + c[2]) * 0.5f);
    }
  }
  // A UI element without a canvas ends up here too.
  return worldToScreenPoint(engine, go->transform().position().xy());
}

}  // namespace engine
