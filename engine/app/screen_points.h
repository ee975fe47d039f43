// Where a script points: world points and named objects as screen points (device pixels, origin
// bottom-left).
#pragma once
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Engine;

// Screen position of a world point through the main camera (without one, the default view:
// 20 units of height, centred on the origin).
Vec2 worldToScreenPoint(const Engine& engine, Vec2 world);
// Screen centre of the active object named `name`: a UI element's rectangle, else a world object.
std::optional<Vec2> screenCenterOfNamed(Engine& engine, const std::string& name);

}  // namespace engine
