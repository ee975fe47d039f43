/*
 * Computes world values from local ones by walking up the parents. Nothing is cached, so a moved
 * parent shows at once and each read costs the depth of the tree. x and y pass through the full
 * matrices, while z and rotation are plain sums.
 */
#include "engine/object/transform.h"

#include "engine/object/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  return owner_->parent() ? &owner_->parent()->transform() : nullptr;
}

Affine2 Transform::worldMatrix() const {
  Affine2 m = localMatrix();
  // Parents multiply from the left, so a point takes its own local transform first and the root's
  // last.
  for (GameObject* p = owner_->parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  Vec2 p = localPos_.xy();
  float z = localPos_.z;
  if (Transform* par = parent()) {
    p = par->worldMatrix().apply(p);
    z += par->position().z;
  }
  return {p, z};
}

void Transform::setPosition(Vec3 p) {
  if (Transform* par = parent()) {
    Vec2 l = par->worldMatrix().inverse().apply(p.xy());
    localPos_ = {l, p.z - par->position().z};
  } else {
    localPos_ = p;
  }
}

float Transform::rotation() const {
  float r = localRot_;
  for (GameObject* p = owner_->parent(); p; p = p->parent()) r += p->transform().localRotation();
  return r;
}

void Transform::setRotation(float deg) {
  // With a parent at 30 degrees, asking for 90 stores 60.
  localRot_ = deg - (parent() ? parent()->rotation() : 0.0f);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (GameObject* p = owner_->parent(); p; p = p->parent()) s = Vec3::scale(s, p->transform().localScale());
  return s;
}

}  // namespace engine
