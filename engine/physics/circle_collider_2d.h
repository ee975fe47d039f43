// A circle of `radius` local units around the offset; the radius follows the larger scale axis.
#pragma once
#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);  // a negative radius is taken as positive; zero leaves no shape

 protected:
  void buildShapes(Vec2 scale, std::vector<ColliderShape>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
