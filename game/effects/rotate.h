// A steady spin about the vertical axis, 100 degrees a second (a coin turning on its edge). The
// interface is flat, so the turn shows as the picture narrowing to its edge and widening again,
// mirrored while its back faces the player.
#pragma once
#include "engine/core/math.h"
#include "engine/object/component.h"

namespace game {

class Rotate : public engine::Component {
 public:
  // ======== given members ========
  engine::Vec3 angle{};  // Euler angles in degrees: x tilts, y turns, z is the flat rotation

  void start() override;
  void update() override;

  // ======== the project's own helpers ========
  static constexpr float kDegreesPerSecond = 100;
  // Places the object as `angle` says: z as its rotation, x and y as squashes of its start scale.
  void apply();

 private:
  engine::Vec3 baseScale_{1, 1, 1};
};

}  // namespace game
