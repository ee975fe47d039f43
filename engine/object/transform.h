// Position, rotation about the axis facing the viewer, and scale of a scene object, relative to its parent.
// Units are world units (100 pixels each) for world objects and canvas units (reference pixels) for UI.
#pragma once
#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) { localPos_ = p; }
  float localRotation() const { return localRot_; }  // degrees, counter-clockwise
  void setLocalRotation(float deg) { localRot_ = deg; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;  // world position; z is kept as the sum of local z values
  void setPosition(Vec3 p);
  float rotation() const;  // world rotation in degrees
  void setRotation(float deg);
  Vec3 lossyScale() const;

  Affine2 localMatrix() const { return Affine2::trs(localPos_.xy(), localRot_, localScale_.xy()); }
  Affine2 worldMatrix() const;
  Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

 private:
  GameObject* owner_;
  Vec3 localPos_{};
  float localRot_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
