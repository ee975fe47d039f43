// Counters that stop at the ends of their range instead of wrapping: a coin balance or a play-time
// total read back at INT_MAX stays INT_MAX after one more win, never turns negative.
#pragma once
#include <concepts>
#include <limits>

namespace engine {

template <std::integral T, std::integral U>
constexpr T saturatingAdd(T a, U b) {
  T out{};
  if (!__builtin_add_overflow(a, b, &out)) return out;
  // Overflowed: past the top when b pushes upwards, past the bottom otherwise.
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace engine
