/*
 * A routine begun in start() wakes every half second and writes the latest frame time into the
 * text as a rate.
 */
#include "game/effects/show_fps.h"

#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/services/analytics_catalogue.h"

namespace game {

void ShowFps::start() { startRoutine(labelRoutine()); }

std::string ShowFps::label(float frameSeconds) {
  if (frameSeconds <= 0) return "FPS: --";  // no frame has been timed yet
  return "FPS: " + events::floatText(1.0f / frameSeconds);
}

engine::Routine ShowFps::labelRoutine() {
  for (;;) {
    co_await engine::WaitForSeconds{0.5f};
    // Unscaled, so slowed game time does not distort the rate.
    if (textFPS) textFPS->setText(label(engine::Time::unscaledDeltaTime()));
  }
}

}  // namespace game
