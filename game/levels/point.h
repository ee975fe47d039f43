// A checkpoint marker of a Draw level: counts the drawn line's contacts and blinks as the Draw hint.
#pragma once
#include "engine/animation/animator.h"
#include "engine/object/component.h"

namespace game {

class Point : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;  // fetched from the same object at start
  void start() override;
  void onTriggerEnter2D(engine::Collider2D* other) override;
  // Plays the marker animation after `time` seconds and then every `timeloop` seconds.
  void CallAnim(float time, float timeloop);
  void PlayAnim();
};

}  // namespace game
