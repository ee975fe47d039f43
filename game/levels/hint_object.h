// The hint marker of an erasable picture: its animation runs while a Delete hint shows.
#pragma once
#include "engine/animation/animator.h"
#include "engine/object/component.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class HintObject : public engine::Component {
 public:
  engine::Ref<engine::Animator> _anim;                // both fetched from the same object at start
  engine::Ref<engine::SpriteRenderer> spriteHint;
  void start() override;
  void CallHint();
  // Stops a running hint and leaves the picture in its own colours.
  void CancelHint();
};

}  // namespace game
