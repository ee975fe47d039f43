// A call by name that a button or input field makes, as scene files write it:
//   {"target": {"ref": "id"}, "component": "TypeName", "method": "ClickButtonNext", "arg": 3}
// The target object's first component of that registered type (or a type derived from it)
// receives the registered method, with `arg` when given.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/field_codec.h"
#include "engine/object/object.h"

namespace engine {

class GameObject;

struct UiCall {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  nlohmann::json arg;  // null when the file gives none
};

// Runs each call in order. A call whose target is gone, lacks the component or the method logs
// an error and is skipped. `textArg`, when given, is the argument of calls that name none (an
// input field passes its text).
void runUiCalls(const std::vector<UiCall>& calls, const std::string& who, const std::string* textArg = nullptr);

template <> struct FieldCodec<UiCall> {
  static bool read(const nlohmann::json& j, UiCall& out, LoadContext& ctx);
};

}  // namespace engine
