// An axis-aligned box (in the object's frame) of `size` local units around the offset.
#pragma once
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);  // negative extents are taken as positive; a zero extent leaves no shape

 protected:
  void buildShapes(Vec2 scale, std::vector<ColliderShape>& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
