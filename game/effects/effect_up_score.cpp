#include "game/effects/effect_up_score.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

namespace game {

namespace {
// Rounds to the nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4). A float near
// the top of the int range rounds past it (INT_MAX is 2^31 as a float): held to the range.
int roundEven(float v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(static_cast<double>(v));
  return static_cast<int>(std::clamp(r, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}
engine::Color add(engine::Color a, engine::Color b, float sign) {
  return {a.r + sign * b.r, a.g + sign * b.g, a.b + sign * b.b, a.a + sign * b.a};
}
}  // namespace

void EffectUpScore::start() { startOnce(); }

void EffectUpScore::startOnce() {
  if (ready_) return;
  ready_ = true;
  timeHalfEffect = timeEffect / 2;
  myText = gameObject()->getComponent<engine::Text>();
  if (!myText) {
    engine::log::warn("EffectUpScore on '{}' has no text to count on", gameObject()->name());
    return;
  }
  oldColor = myText->color();
  oldSize = myText->fontSize();
}

void EffectUpScore::StartEffect(float score) { begin(score, 0); }

void EffectUpScore::StartEffect(float score, float currentScore) { begin(score, currentScore); }

void EffectUpScore::StopEffect() {
  if (!mesEffect) return;
  mesEffect = false;
  if (!myText) return;
  myText->setColor(oldColor);
  myText->setFontSize(static_cast<float>(roundEven(oldSize)));
}

void EffectUpScore::begin(float score, float from) {
  startOnce();
  if (mesEffect && myText) {
    // A new count during a running one starts from the resting look, so swells never stack.
    myText->setColor(oldColor);
    myText->setFontSize(static_cast<float>(roundEven(oldSize)));
  }
  scoreNew = score;
  // A zero length would divide by zero: such an effect is one final step.
  float steps = timeEffect > 0 ? static_cast<float>(timeEffect) : 1.0f;
  float half = timeHalfEffect > 0 ? static_cast<float>(timeHalfEffect) : 1.0f;
  stepScore = (score - from) / steps;
  stepColor = {(colorEffect.r - oldColor.r) / half, (colorEffect.g - oldColor.g) / half,
               (colorEffect.b - oldColor.b) / half, (colorEffect.a - oldColor.a) / half};
  stepSize = static_cast<float>(addSizeFont) / half;
  scoreRun = from;
  runTime = 0;
  mesEffect = true;
  runUp = true;
}

void EffectUpScore::fixedUpdate() {
  if (!mesEffect || !myText) return;
  scoreRun += stepScore;
  // The count runs for timeEffect steps but the effect lasts two more (the turn and the final
  // step): the running number stops at the target instead of showing more than it.
  float shown = stepScore >= 0 ? std::min(scoreRun, scoreNew) : std::max(scoreRun, scoreNew);
  myText->setText(std::to_string(roundEven(shown)));
  if (runTime < timeHalfEffect) {
    runTime += 1;
    float sign = runUp ? 1.0f : -1.0f;
    myText->setColor(add(myText->color(), stepColor, sign));
    myText->setFontSize(static_cast<float>(roundEven(myText->fontSize() + sign * stepSize)));
  } else if (runUp) {
    runTime = 0;
    runUp = false;
  } else {
    mesEffect = false;
    myText->setText(std::to_string(roundEven(scoreNew)));
    myText->setColor(oldColor);
    myText->setFontSize(static_cast<float>(roundEven(oldSize)));
  }
}

}  // namespace game
