/*
 * Runs the demo: start() sets off an endless bob, a seconds counter and a repeating ball drop,
 * while button presses and trigger contacts report through the same status text and sound.
 */
#include "game/demo/demo_controller.h"

#include "engine/assets/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"

namespace game {

using namespace engine;

void DemoController::start() {
  if (pip) tween::move(pip.get(), pip->transform().position() + Vec3{0, 0.6f, 0}, 0.8f)
               .ease(Ease::InOutSine)
               .loops(-1, LoopType::Yoyo);
  startRoutine(countSeconds());
  dropBall();
}

Routine DemoController::countSeconds() {
  // Endless by design: each pass suspends at the co_await, so the frame is not blocked.
  for (;;) {
    if (counter) counter->setText("routine: " + std::to_string(seconds_) + " s");
    co_await WaitForSeconds{1.0f};
    ++seconds_;
  }
}

void DemoController::dropBall() {
  if (!ball) return;
  ball->transform().setPosition({-2.5f, 5.5f, 0});
  // The fall's end schedules the next drop, giving a cycle of about 1.6 + 0.6 = 2.2 s.
  tween::move(ball.get(), {-2.5f, -3.3f, 0}, 1.6f).ease(Ease::InQuad).onComplete([this] {
    tween::delayedCall(gameObject(), 0.6f, [this] { dropBall(); });
  });
}

void DemoController::Poke() {
  ++pokes_;
  if (status) status->setText("button pressed " + std::to_string(pokes_) + (pokes_ == 1 ? " time" : " times"));
  if (ding) ding->play();
  if (pip) tween::shakeScale(pip.get(), 0.4f, 0.3f);
}

void DemoTarget::onTriggerEnter2D(Collider2D* other) {
  ++hits;
  // Hits are counted even without a controller, but the text, sound and shake need one.
  if (!controller) return;
  if (controller->status) controller->status->setText("contact! " + std::to_string(hits));
  if (controller->ding) controller->ding->play();
  tween::shakeRotation(gameObject(), 0.3f, 12.0f);
}

}  // namespace game
