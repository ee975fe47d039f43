// The one strict reader of JSON scalars, shared by scene files and saved records.
//
//   bool     only from true / false
//   integer  only from a whole number that fits the type: 3 and 3.0 are 3; 2.5, "3", true and
//            300 for a std::uint8_t are refused
//   float    from any number that fits the type (1e39 does not fit a float)
//   string   only from a string
// readScalar returns an empty text when `out` was set, else what is wrong ("type must be a whole
// number, but is 2.5"), and leaves `out` as it was.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

template <class J, class T>
std::string readScalar(const J& j, T& out) {
  auto wrongType = [&](const char* wanted) { return std::string("type must be ") + wanted + ", but is " + j.type_name(); };
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return wrongType("boolean");
    out = j.template get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      const auto v = j.template get<std::uint64_t>();
      if (!std::in_range<T>(v)) return "number " + std::to_string(v) + " is out of range";
      out = static_cast<T>(v);
    } else if (j.is_number_integer()) {
      const auto v = j.template get<std::int64_t>();
      if (!std::in_range<T>(v)) return "number " + std::to_string(v) + " is out of range";
      out = static_cast<T>(v);
    } else if (j.is_number_float()) {
      // 3.0 or 1e3 are whole numbers some writers produce; 2.5 is not one.
      const double d = j.template get<double>();
      constexpr double kExact = 9007199254740992.0;  // 2^53: every whole double up to here is exact
      if (!(std::trunc(d) == d && std::abs(d) <= kExact)) return "type must be a whole number, but is " + j.dump();
      if (!std::in_range<T>(static_cast<std::int64_t>(d))) return "number " + j.dump() + " is out of range";
      out = static_cast<T>(d);
    } else {
      return wrongType("number");
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return wrongType("number");
    const double d = j.template get<double>();
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      return "number " + j.dump() + " is out of range";
    out = static_cast<T>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return wrongType("string");
    out = j.template get_ref<const std::string&>();
  } else {
    static_assert(!sizeof(T), "readScalar reads bool, integers, floating point and std::string");
  }
  return {};
}

}  // namespace engine
