// The engine's show-case scene: sprites from SVG, a tween, a routine, a trigger contact, text, a
// button and a sound. It is what ./play opens until the game's own scenes exist, and it is kept as
// a quick check of a new platform.
#pragma once
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"

namespace game {

class DemoController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pip;     // bobs with a tween
  engine::Ref<engine::GameObject> ball;    // drops onto the box again and again
  engine::Ref<engine::Text> counter;       // counts seconds from a routine
  engine::Ref<engine::Text> status;        // says what just happened
  engine::Ref<engine::AudioSource> ding;   // plays on contact and on the button

  void start() override;
  void Poke();  // the button

 private:
  engine::Routine countSeconds();
  void dropBall();
  int seconds_ = 0;
  int pokes_ = 0;
};

// On the box: reports the ball's contact to the controller.
class DemoTarget : public engine::Component {
 public:
  engine::Ref<DemoController> controller;
  void onTriggerEnter2D(engine::Collider2D* other) override;
  int hits = 0;
};


}  // namespace game
