/*
 * Reads calls by name from scene data and runs them on live objects. Reading checks the shape of
 * the JSON, then looks up the component type and method in the global ComponentRegistry, so a
 * wrong name is reported at load and the types must be registered before. Running resolves the
 * target anew each time and goes through the same registry; a failed call is logged and the next
 * one still runs.
 */
#include "engine/ui/ui_call.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace engine {

namespace {

// Whether c's registered type is `name` or derives from it.
bool isOfType(const Component& c, const std::string& name) {
  // typeid of the reference gives the object's own class, so the walk starts at the derived type
  // and climbs through base; a null info ends it with false.
  const auto* info = ComponentRegistry::global().find(std::type_index(typeid(c)));
  for (; info; info = info->base) if (info->name() == name) return true;
  return false;
}

}  // namespace

bool FieldCodec<UiCall>::read(const nlohmann::json& j, UiCall& out, LoadContext& ctx) {
  if (!j.is_object()) return ctx.fail("expected a call {\"target\", \"component\", \"method\"}");
  for (auto& [k, v] : j.items())
    if (k != "target" && k != "component" && k != "method" && k != "arg") return ctx.fail("unknown call member \"" + k + "\"");
  if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty())
    return ctx.fail("a call needs a \"method\" name");
  if (!j.contains("component") || !j["component"].is_string()) return ctx.fail("a call needs a \"component\" type name");
  if (!j.contains("target")) return ctx.fail("a call needs a \"target\" reference");
  out.component = j["component"].get<std::string>();
  out.method = j["method"].get<std::string>();
  // A missing arg and an explicit null both end up as null, which runUiCalls treats as none given.
  out.arg = j.contains("arg") ? j["arg"] : nlohmann::json();
  const auto* info = ComponentRegistry::global().find(out.component);
  if (!info) return ctx.fail("unknown component type \"" + out.component + "\"");
  if (!info->findMethod(out.method)) return ctx.fail("\"" + out.component + "\" has no method \"" + out.method + "\"");
  // The path is extended only for the nested read and put back even when that fails, so later
  // messages name the right place.
  std::string base = ctx.where;
  ctx.where = base + ".target";
  bool ok = FieldCodec<Ref<GameObject>>::read(j["target"], out.target, ctx);
  ctx.where = base;
  return ok;
}

void runUiCalls(const std::vector<UiCall>& calls, const std::string& who, const std::string* textArg) {
  auto& reg = ComponentRegistry::global();
  for (const UiCall& call : calls) {
    GameObject* go = call.target.get();
    if (!go) {
      log::error("{}: call {}.{}: the target object is gone", who, call.component, call.method);
      continue;
    }
    Component* comp = nullptr;
    // Components awaiting destruction are passed over, so a live one later in the list can still
    // take the call.
    for (auto& c : go->components())
      if (!c->isPendingDestroy() && isOfType(*c, call.component)) { comp = c.get(); break; }
    if (!comp) {
      log::error("{}: call {}.{}: '{}' has no {}", who, call.component, call.method, go->name(), call.component);
      continue;
    }
    nlohmann::json text;
    const nlohmann::json* arg = &call.arg;
    if (call.arg.is_null()) {
      if (textArg) text = *textArg;
      arg = textArg ? &text : nullptr;
    }
    if (!reg.call(comp, call.method, arg))
      log::error("{}: call {}.{}: no such method on {}", who, call.component, call.method, call.component);
  }
}

}  // namespace engine
