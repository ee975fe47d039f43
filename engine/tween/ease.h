// Easing curves: the classic Penner equations, each mapping linear progress 0..1 to eased progress.
//
// Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween lands on its target.
// Back and Elastic curves overshoot outside 0..1 in between; Bounce stays inside.
#pragma once
#include <string>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

float evaluateEase(Ease e, float t);        // eased progress of linear progress t (clamped to 0..1)
const char* easeName(Ease e);               // "OutQuad"; "?" for a value outside the enum
bool easeByName(const std::string& name, Ease& out);  // false when there is no such curve
int easeCount();                            // number of curves, for walking the whole table

}  // namespace engine
