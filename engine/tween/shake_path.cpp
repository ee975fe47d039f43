/*
 * Draws a shake's offsets at random once, then only interpolates between them, so sampling the
 * same progress twice gives the same offset.
 */
#include "engine/tween/shake_path.h"

#include <cmath>

#include "engine/core/random.h"

namespace engine {

Vec3 ShakePath::sample(float t) const {
  if (points.size() < 2 || !(t > 0) || t >= 1) return {};
  // With 7 points, t = 0.25 gives pos = 1.5, halfway between points 1 and 2.
  float pos = t * static_cast<float>(points.size() - 1);
  auto i = static_cast<std::size_t>(pos);
  if (i + 1 >= points.size()) return points.back();
  return Vec3::lerp(points[i], points[i + 1], pos - static_cast<float>(i));
}

ShakePath makeShakePath(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  // A vibrato of 10 over 0.5 s gives 5 swings; the clamp below keeps at least one and bounds the
  // point list.
  long swings = std::lround(static_cast<double>(std::max(vibrato, 1)) * std::max(duration, 0.0f));
  swings = std::clamp(swings, 1L, 10000L);
  ShakePath p;
  p.points.reserve(static_cast<std::size_t>(swings) + 2);
  p.points.push_back({});
  float angle = Random::range(0.0f, 360.0f);
  for (long i = 0; i < swings; ++i) {
    // With 5 swings the fading amplitudes are 1, 0.8, 0.6, 0.4 and 0.2; the closing zero point
    // completes the fade.
    float amp = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
    if (i > 0) angle += 180.0f + Random::range(-randomness * 0.5f, randomness * 0.5f);
    float rad = angle * kDeg2Rad;
    float sign = (i % 2 == 0) ? 1.0f : -1.0f;
    float zMag = 1.0f - (randomness / 180.0f) * Random::value();
    p.points.push_back({std::cos(rad) * strength.x * amp, std::sin(rad) * strength.y * amp, sign * zMag * strength.z * amp});
  }
  p.points.push_back({});
  return p;
}

}  // namespace engine
