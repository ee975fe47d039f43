// Physics queries on the running engine's physics world (World::active()), as the game calls them.
//
// Queries see every collider that is enabled on an active object, triggers included, at the
// position its transform has now. Results are plain pointers valid until the end of the frame
// (destruction completes then); keep a Ref<Collider2D> to hold one longer.
#pragma once
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // nullptr: nothing was hit
  Vec2 point;                      // world point of the hit (the origin when it starts inside)
  Vec2 normal;                     // surface normal at the hit; the reversed direction when starting inside
  float distance = 0;              // world units from the origin along the ray
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  // Closest hit along `direction` (any length) up to `distance` world units; colliders holding the
  // origin are hit at distance 0. A zero direction returns what holds the origin (a click test).
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity());
  static Collider2D* overlapPoint(Vec2 point);                           // nullptr when none
  static std::vector<Collider2D*> overlapPointAll(Vec2 point);           // ascending z, then oldest first
  static Collider2D* overlapCircle(Vec2 centre, float radius);           // nullptr when none
  static std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius);  // ascending z, then oldest first
};

}  // namespace engine
