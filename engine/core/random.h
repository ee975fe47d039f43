// The one seedable random generator every random choice of the game goes through.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void seed(std::uint64_t s) { gen().seed(s); }
  // Float in [min, max].
  static float range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(gen()); }
  // Int in [min, max): min included, max excluded; returns min when max <= min.
  static int range(int min, int max) { return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(gen()); }
  static float value() { return range(0.0f, 1.0f); }
  static std::mt19937_64& gen() { static std::mt19937_64 g(12345); return g; }
};

}  // namespace engine
