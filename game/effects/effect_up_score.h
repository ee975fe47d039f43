// A number text that counts up to a new value, swelling and tinting on the way up and settling
// back on the way down. One step per fixed physics step: timeEffect steps of counting, split into
// a rising and a falling half, plus one turning step and one final step that lands exactly on the
// target, the resting colour and the resting size.
#pragma once
#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/ui/text.h"

namespace game {

class EffectUpScore : public engine::Component {
 public:
  // ======== given members ========
  int timeEffect = 10;  // length of the effect in fixed steps
  int runTime = 0;      // steps taken in the current half
  int timeHalfEffect = 5;
  engine::Color colorEffect{1, 0.92156863f, 0.015686275f, 1};  // colour at the peak
  int addSizeFont = 5;                                           // font size added at the peak
  engine::Ref<engine::Text> myText;
  bool mesEffect = false;  // the effect is running
  engine::Color oldColor{1, 1, 1, 1};
  float oldSize = 20;
  float stepScore = 0;
  engine::Color stepColor{1, 1, 1, 1};
  float stepSize = 0;
  bool runUp = true;
  float scoreNew = 0;
  float scoreRun = 0;

  void start() override;
  void fixedUpdate() override;
  void StartEffect(float score);                      // counts from 0 to score
  void StartEffect(float score, float currentScore);  // counts from currentScore to score
  // Ends a running count at once, the text back at its resting colour and size (its number is
  // left to the caller).
  void StopEffect();

 private:
  void begin(float score, float from);
  void startOnce();  // reads the text's resting look, also when StartEffect comes before start
  bool ready_ = false;
};

}  // namespace game
