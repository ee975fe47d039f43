// Plain records to and from JSON text.
//
//   struct Level { int stars = 0; bool done = false; };
//   struct Progress { int coin = 0; int session = 0; std::vector<Level> levels; };
//   PI_JSON_RECORD(Level, stars, done)                // at namespace scope, in the record's namespace,
//   PI_JSON_RECORD(Progress, coin, session, levels)   // nested records first
//
//   std::string text = engine::toJson(progress);      // {"coin":10,"session":2,"levels":[...]}
//   std::string err;
//   if (!engine::fromJson(text, progress, err)) log::error("progress: {}", err);
//
// Writing: members in the order the macro names them (nlohmann::ordered_json); std::vector as arrays,
// std::map<std::string, T> as objects, nested records as objects, bool as true/false, float as its
// shortest decimal (0.1f is written 0.1).
// Reading: a member missing from the text keeps the value it had (its default in a fresh record);
// members the record does not name are ignored; a member of the wrong type is an error that names it
// ("at 'levels[2].stars': type must be boolean, but is number"). Scalars are read strictly, by the
// same reader as scene files (engine/core/json_scalar.h).
// The macro defines to_json/from_json for both nlohmann::ordered_json and nlohmann::json, so records
// also work with j.get<T>() and j = record; from_json reports errors as nlohmann::json::type_error.
#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/json_scalar.h"

namespace engine {

// The record as compact JSON text. Never throws for plain records: invalid UTF-8 in a string is
// replaced with U+FFFD rather than refused.
template <class T> std::string toJson(const T& value);

// Reads `text` into `out`. On success returns true and clears `err`. On text that is not JSON, or a
// member of the wrong type, returns false with a message in `err` and leaves `out` untouched.
template <class T> bool fromJson(const std::string& text, T& out, std::string& err);

namespace json_record_detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// nlohmann's messages start with "[json.exception.type_error.302] "; the reader wants the rest.
inline std::string withoutPrefix(const char* what) {
  std::string s = what;
  if (s.rfind("[json.exception.", 0) == 0) {
    const auto end = s.find("] ");
    if (end != std::string::npos) s.erase(0, end + 2);
  }
  return s;
}

[[noreturn]] inline void fail(const std::string& message) {
  throw nlohmann::json::type_error::create(302, message, nullptr);
}

template <class J> [[noreturn]] void typeError(const J& j, const char* wanted) {
  fail(std::string("type must be ") + wanted + ", but is " + j.type_name());
}

// Rethrows `e` with `step` ("coin" or "[2]") put in front of the path its message names, so the
// outermost message reads "at 'levels[2].stars': ...".
[[noreturn]] inline void rethrowAt(const std::string& step, const nlohmann::json::exception& e) {
  std::string message = withoutPrefix(e.what());
  std::string path = step;
  if (message.rfind("at '", 0) == 0) {
    const auto end = message.find("': ", 4);
    if (end != std::string::npos && end > 4) {
      const std::string inner = message.substr(4, end - 4);
      path += (inner.front() == '[' ? "" : ".") + inner;
      message.erase(0, end + 3);
    }
  }
  fail("at '" + path + "': " + message);
}

// Reads one value strictly (see the rules at the top); records and other types go through from_json.
template <class J, class T> void readValue(const J& j, T& out) {
  if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    if (std::string problem = readScalar(j, out); !problem.empty()) fail(problem);
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) typeError(j, "array");
    T items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename T::value_type item{};
      try {
        readValue(j[i], item);
      } catch (const nlohmann::json::exception& e) {
        rethrowAt("[" + std::to_string(i) + "]", e);
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) typeError(j, "object");
    T items;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type item{};
      try {
        readValue(it.value(), item);
      } catch (const nlohmann::json::exception& e) {
        rethrowAt(it.key(), e);
      }
      items.emplace(it.key(), std::move(item));
    }
    out = std::move(items);
  } else {
    j.get_to(out);
  }
}

// One member of a record: left as it is when absent, an error naming it when of the wrong type.
template <class J, class T> void readMember(const J& j, const char* name, T& out) {
  const auto it = j.find(name);
  if (it == j.end()) return;
  try {
    readValue(*it, out);
  } catch (const nlohmann::json::exception& e) {
    rethrowAt(name, e);
  }
}

template <class J> void requireObject(const J& j) {
  if (!j.is_object()) typeError(j, "object");
}

// The double whose shortest decimal is the float's: 0.1f goes out as 0.1, not 0.10000000149011612,
// and still reads back as exactly 0.1f.
inline double shortestDouble(float f) {
  if (!std::isfinite(f)) return f;
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  std::from_chars(buf, written.ptr, d);
  return d;
}

template <class J, class T> void writeValue(J& j, const T& value) {
  if constexpr (std::is_same_v<T, float>) {
    j = shortestDouble(value);
  } else if constexpr (IsVector<T>::value) {
    j = J::array();
    for (const auto& item : value) {
      J element;
      writeValue(element, static_cast<const typename T::value_type&>(item));
      j.push_back(std::move(element));
    }
  } else if constexpr (IsStringMap<T>::value) {
    j = J::object();
    for (const auto& [key, item] : value) writeValue(j[key], item);
  } else {
    j = value;
  }
}

}  // namespace json_record_detail

template <class T> std::string toJson(const T& value) {
  nlohmann::ordered_json j;
  json_record_detail::writeValue(j, value);
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

template <class T> bool fromJson(const std::string& text, T& out, std::string& err) {
  try {
    const auto j = nlohmann::ordered_json::parse(text);
    T copy = out;
    json_record_detail::readValue(j, copy);
    out = std::move(copy);
    err.clear();
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    err = "not JSON: " + json_record_detail::withoutPrefix(e.what());
  } catch (const nlohmann::json::exception& e) {
    err = json_record_detail::withoutPrefix(e.what());
  } catch (const std::exception& e) {
    err = e.what();
  }
  return false;
}

}  // namespace engine

#define PI_JSON_RECORD_WRITE_MEMBER(member) ::engine::json_record_detail::writeValue(piJson[#member], piRecord.member);
#define PI_JSON_RECORD_READ_MEMBER(member) ::engine::json_record_detail::readMember(piJson, #member, piRecord.member);

#define PI_JSON_RECORD_FOR(JsonType, Type, ...)                                        \
  inline void to_json(JsonType& piJson, const Type& piRecord) {                        \
    piJson = JsonType::object();                                                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PI_JSON_RECORD_WRITE_MEMBER, __VA_ARGS__)) \
  }                                                                                    \
  inline void from_json(const JsonType& piJson, Type& piRecord) {                      \
    ::engine::json_record_detail::requireObject(piJson);                               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PI_JSON_RECORD_READ_MEMBER, __VA_ARGS__)) \
  }

// Defines to_json/from_json of `Type` for nlohmann::ordered_json and nlohmann::json over the members
// named (at most 63). Use at namespace scope in Type's namespace, after the records it nests.
#define PI_JSON_RECORD(Type, ...)                                \
  PI_JSON_RECORD_FOR(::nlohmann::ordered_json, Type, __VA_ARGS__) \
  PI_JSON_RECORD_FOR(::nlohmann::json, Type, __VA_ARGS__)
