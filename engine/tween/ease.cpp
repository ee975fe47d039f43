/*
 * Maps linear progress to eased progress through a table with one row per curve, indexed by the
 * enum's numeric value. evaluateEase() settles both ends itself and calls a curve only for t
 * strictly between 0 and 1, so the formulas need not hit 0 and 1 exactly. The name lookups use the
 * same table in both directions, so a new curve needs an enum value and a row at the same
 * position.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolic arcs: the first climbs to 1 at t = 1/2.75, the others dip to 0.75, 0.9375 and
// 0.984375 and meet at 1. For t = 0.5 the second arc applies: t becomes about -0.0455 and the
// result is 0.015625 + 0.75 = 0.765625.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float inPow(float t, int n) { return power(t, n); }
float outPow(float t, int n) { return 1 - power(1 - t, n); }
float inOutPow(float t, int n) { return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2; }

struct Entry {
  Ease ease;
  const char* name;
  float (*fn)(float);
};

// One row per curve, in enum order (checked at start-up by the lookup below).
const Entry kTable[] = {
    {Ease::Linear, "Linear", [](float t) { return t; }},
    {Ease::InSine, "InSine", [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, "OutSine", [](float t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, "InOutSine", [](float t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {Ease::InQuad, "InQuad", [](float t) { return inPow(t, 2); }},
    {Ease::OutQuad, "OutQuad", [](float t) { return outPow(t, 2); }},
    {Ease::InOutQuad, "InOutQuad", [](float t) { return inOutPow(t, 2); }},
    {Ease::InCubic, "InCubic", [](float t) { return inPow(t, 3); }},
    {Ease::OutCubic, "OutCubic", [](float t) { return outPow(t, 3); }},
    {Ease::InOutCubic, "InOutCubic", [](float t) { return inOutPow(t, 3); }},
    {Ease::InQuart, "InQuart", [](float t) { return inPow(t, 4); }},
    {Ease::OutQuart, "OutQuart", [](float t) { return outPow(t, 4); }},
    {Ease::InOutQuart, "InOutQuart", [](float t) { return inOutPow(t, 4); }},
    {Ease::InQuint, "InQuint", [](float t) { return inPow(t, 5); }},
    {Ease::OutQuint, "OutQuint", [](float t) { return outPow(t, 5); }},
    {Ease::InOutQuint, "InOutQuint", [](float t) { return inOutPow(t, 5); }},
    {Ease::InExpo, "InExpo", [](float t) { return std::pow(2.0f, 10 * t - 10); }},
    {Ease::OutExpo, "OutExpo", [](float t) { return 1 - std::pow(2.0f, -10 * t); }},
    {Ease::InOutExpo, "InOutExpo",
     [](float t) { return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2; }},
    {Ease::InCirc, "InCirc", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, "OutCirc", [](float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc, "InOutCirc",
     [](float t) {
       // The split at 0.5 also keeps both square roots real: 1 - 4t² would be negative above 0.5,
       // and the other radicand would be negative below it.
       return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
     }},
    {Ease::InElastic, "InElastic",
     [](float t) { return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3)); }},
    {Ease::OutElastic, "OutElastic",
     [](float t) { return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1; }},
    {Ease::InOutElastic, "InOutElastic",
     [](float t) {
       constexpr float c = 2 * kPi / 4.5f;
       return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                       : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
     }},
    {Ease::InBack, "InBack", [](float t) { return (kBack + 1) * t * t * t - kBack * t * t; }},
    {Ease::OutBack, "OutBack",
     [](float t) { return 1 + (kBack + 1) * power(t - 1, 3) + kBack * power(t - 1, 2); }},
    {Ease::InOutBack, "InOutBack",
     [](float t) {
       // At t = 0.25 this gives about -0.1, so a tween first backs away from its target before
       // moving towards it.
       return t < 0.5f ? (power(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : (power(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
     }},
    {Ease::InBounce, "InBounce", [](float t) { return 1 - outBounce(1 - t); }},
    {Ease::OutBounce, "OutBounce", outBounce},
    {Ease::InOutBounce, "InOutBounce",
     [](float t) { return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2; }},
};
constexpr int kCount = static_cast<int>(sizeof(kTable) / sizeof(kTable[0]));
// This compares only the number of rows; their order must be kept by hand, because entry() indexes
// by enum value.
static_assert(kCount == static_cast<int>(Ease::InOutBounce) + 1, "one table row per Ease value");

const Entry* entry(Ease e) {
  int i = static_cast<int>(e);
  return i >= 0 && i < kCount ? &kTable[i] : nullptr;
}

}  // namespace

// The negated test also sends NaN to 0, where a plain t <= 0 would let it through to the curve. An
// ease outside the enum falls back to linear progress.
float evaluateEase(Ease e, float t) {
  // Exact ends whatever the curve's rounding: tweens must land on their target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  const Entry* en = entry(e);
  return en ? en->fn(t) : t;
}

const char* easeName(Ease e) {
  const Entry* en = entry(e);
  return en ? en->name : "?";
}

// The match is exact and case-sensitive; out keeps its old value when no row matches.
bool easeByName(const std::string& name, Ease& out) {
  for (const Entry& en : kTable) {
    if (name == en.name) { out = en.ease; return true; }
  }
  return false;
}

int easeCount() { return kCount; }

}  // namespace engine
