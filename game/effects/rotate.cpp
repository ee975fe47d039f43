#include "game/effects/rotate.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace game {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void Rotate::start() {
  // A flat object has only its rotation in the plane; the two other angles start at zero.
  angle = {0, 0, transform().localRotation()};
  baseScale_ = transform().localScale();
}

void Rotate::update() {
  angle.y = std::fmod(angle.y + engine::Time::deltaTime() * kDegreesPerSecond, 360.0f);
  apply();
}

void Rotate::apply() {
  transform().setLocalScale({baseScale_.x * std::cos(angle.y * kDegToRad), baseScale_.y * std::cos(angle.x * kDegToRad),
                             baseScale_.z});
  transform().setLocalRotation(angle.z);
}

}  // namespace game
