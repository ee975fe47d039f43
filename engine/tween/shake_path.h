// The offsets a shake passes through, evenly spaced in time, starting and ending at zero offset.
//
// x and y swing along a direction that turns back (180°, give or take `randomness` degrees) at each
// swing; z, a single axis (rotation uses it), alternates its sign with a magnitude shortened at
// random by up to randomness/180. Randomness comes from engine::Random, so a seeded run repeats.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ShakePath {
  std::vector<Vec3> points;      // points.front() and points.back() are exactly zero
  Vec3 sample(float t) const;    // offset at progress t (0..1), linear between points
};

// vibrato: swings per second (at least one swing); fadeOut shrinks each swing towards zero.
ShakePath makeShakePath(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut);

}  // namespace engine
