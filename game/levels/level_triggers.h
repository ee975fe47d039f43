// Small components inside levels: the Draw mode's checkpoint and wall triggers, the hint switch of
// erasable pictures, a level-local win switch, a click diagnostic, and two placeholders that
// templates may carry.
#pragma once
#include <string>

#include "engine/animation/animator.h"
#include "engine/object/component.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// A checkpoint marker: counts contacts with the drawn line; blinks as the Draw hint.
class Point : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  void start() override;
  void onTriggerEnter2D(engine::Collider2D* other) override;
  // Plays the marker animation after `time` seconds and then every `timeloop` seconds.
  void CallAnim(float time, float timeloop);
  void PlayAnim();
};

// One of the four walls around a Draw level's checkpoints.
class Wall : public engine::Component {
 public:
  void onTriggerEnter2D(engine::Collider2D* other) override;
};

// The hint marker of an erasable picture.
class HintObject : public engine::Component {
 public:
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::SpriteRenderer> spriteHint;
  void start() override;
  void CallHint();
  void CancelHint();
};

// A level-local win switch, driven by the template's own animation events.
class LevelControl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _contentObj;
  engine::Ref<engine::GameObject> _winObj;
  engine::Ref<engine::Animator> _anim;
  float _waitToWin = 0;
  std::string _questEN;
  void CallWin();
};

// Logs what a press hits (a diagnostic for level authors).
class RaycastClick : public engine::Component {
 public:
  void fixedUpdate() override;
};

// Placeholders some templates carry; they do nothing.
class TutorialControl : public engine::Component {};
class GamePlayManagerModeCut : public engine::Component {};


}  // namespace game
