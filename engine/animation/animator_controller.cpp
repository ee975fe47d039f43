/*
 * Builds a controller from JSON and gives up on the whole document at the first problem. loadFile
 * parses the text and hands it to fromJson, which reads the parameters before the layers; within a
 * layer the states come before the default and the transitions. That order matters because
 * transitions hold indices, looked up by name in the lists read so far. One LoadContext passes
 * through the readers, and its `where` has to name the current place before a check can fail,
 * since the message is built from it.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/field_codec.h"

namespace engine {
namespace {

// With states Idle (0) and Run (1) and the parameter "moving" at index 0, a transition from "Idle"
// to "Run" when moving is true becomes from 0, to 1, when {(0, true)}. On failure `out` may be
// half filled, and the caller drops it.
bool readTransition(const nlohmann::json& j, const AnimatorLayer& layer, const std::vector<std::pair<std::string, bool>>& params, AnimatorTransition& out, LoadContext& ctx) {
  const std::string base = ctx.where;
  if (!j.is_object()) return ctx.fail("expected a transition object {\"from\", \"to\", \"when\", \"exitTime\"}");
  auto stateField = [&](const char* key, bool allowAny, int& idx) {
    ctx.where = base + "." + key;
    if (!j.contains(key) || !j[key].is_string()) return ctx.fail("expected a state name");
    std::string n = j[key].get<std::string>();
    // "any" is tested before the state names, so "from" cannot pick out a state that is itself
    // called "any"; in "to" the word is looked up like another name.
    if (allowAny && n == "any") { idx = -1; return true; }
    idx = layer.findState(n);
    return idx >= 0 || ctx.fail("no state \"" + n + "\" in layer \"" + layer.name + "\"");
  };
  if (!stateField("from", true, out.from) || !stateField("to", false, out.to)) return false;
  if (j.contains("when")) {
    ctx.where = base + ".when";
    if (!j["when"].is_object()) return ctx.fail("expected {\"parameter\": true|false, ...}");
    for (auto& [name, v] : j["when"].items()) {
      ctx.where = base + ".when." + name;
      int p = -1;
      for (std::size_t i = 0; i < params.size(); ++i) if (params[i].first == name) p = static_cast<int>(i);
      if (p < 0) return ctx.fail("no parameter \"" + name + "\"");
      if (!v.is_boolean()) return ctx.fail("expected true or false");
      out.when.emplace_back(p, v.get<bool>());
    }
  }
  if (j.contains("exitTime")) {
    ctx.where = base + ".exitTime";
    // The type is tested first because get<float>() throws on a value that is not a number. Times
    // above 1 are accepted: 2.5 means halfway through the third loop.
    if (!j["exitTime"].is_number() || j["exitTime"].get<float>() < 0) return ctx.fail("expected a normalized time (0 or more)");
    out.exitTime = j["exitTime"].get<float>();
  }
  ctx.where = base;
  // Without either it would fire every frame: certainly a mistake in the file.
  if (out.when.empty() && !out.exitTime) return ctx.fail("a transition needs \"when\" or \"exitTime\"");
  return true;
}

bool readLayer(const nlohmann::json& j, const std::vector<std::pair<std::string, bool>>& params, AnimatorLayer& layer,
               LoadContext& ctx) {
  const std::string base = ctx.where;
  if (!j.is_object()) return ctx.fail("expected a layer object {\"name\", \"default\", \"states\", \"transitions\"}");
  layer.name = j.value("name", std::string("Base"));
  ctx.where = base + ".states";
  if (!j.contains("states") || !j["states"].is_object() || j["states"].empty()) return ctx.fail("expected {\"StateName\": {\"clip\": {...}}, ...}");
  // nlohmann::json keeps object keys sorted, so state indices follow the names and not the file:
  // "Run" written before "Idle" still gives Idle 0 and Run 1.
  for (auto& [name, st] : j["states"].items()) {
    ctx.where = base + ".states." + name;
    if (!st.is_object() || !st.contains("clip")) return ctx.fail("expected {\"clip\": {...}}");
    AnimatorState s;
    s.name = name;
    ctx.where += ".clip";
    if (!AnimationClip::fromJson(st["clip"], s.clip, ctx)) return false;
    layer.states.push_back(std::move(s));
  }
  ctx.where = base + ".default";
  // A lone state needs no "default": defaultState then stays 0, a valid index because empty
  // "states" were refused above.
  if (j.contains("default")) {
    if (!j["default"].is_string()) return ctx.fail("expected a state name");
    layer.defaultState = layer.findState(j["default"].get<std::string>());
    if (layer.defaultState < 0) return ctx.fail("no state \"" + j["default"].get<std::string>() + "\"");
  } else if (layer.states.size() > 1) {
    return ctx.fail("a layer with several states needs a \"default\"");
  }
  if (j.contains("transitions")) {
    ctx.where = base + ".transitions";
    if (!j["transitions"].is_array()) return ctx.fail("expected a list of transitions");
    for (std::size_t i = 0; i < j["transitions"].size(); ++i) {
      ctx.where = base + ".transitions[" + std::to_string(i) + "]";
      AnimatorTransition t;
      if (!readTransition(j["transitions"][i], layer, params, t, ctx)) return false;
      layer.transitions.push_back(std::move(t));
    }
  }
  ctx.where = base;
  return true;
}

}  // namespace

int AnimatorLayer::findState(const std::string& n) const {
  for (std::size_t i = 0; i < states.size(); ++i) if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::findParameter(const std::string& n) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) if (parameters_[i].first == n) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::json& doc, const std::string& file, std::string& err) {
  LoadContext ctx;
  ctx.file = file;
  ctx.where = "(top)";
  auto c = std::make_shared<AnimatorController>();
  c->name_ = file;
  // Gives back nullptr so that a check can report and leave in one statement; err receives the
  // text the context composed.
  auto fail = [&](const std::string& msg) {
    ctx.fail(msg);
    err = ctx.error;
    return nullptr;
  };
  if (!doc.is_object()) return fail("expected a controller object {\"parameters\", \"layers\"}");
  // Parameters are optional, but without them the list stays empty and a "when" that names one
  // fails in readTransition.
  if (doc.contains("parameters")) {
    ctx.where = "parameters";
    if (!doc["parameters"].is_object()) return fail("expected {\"name\": false, ...}");
    for (auto& [name, v] : doc["parameters"].items()) {
      ctx.where = "parameters." + name;
      if (!v.is_boolean()) return fail("parameters are bools: expected true or false");
      c->parameters_.emplace_back(name, v.get<bool>());
    }
  }
  ctx.where = "layers";
  if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty()) return fail("expected a list of layers");
  for (std::size_t i = 0; i < doc["layers"].size(); ++i) {
    ctx.where = "layers[" + std::to_string(i) + "]";
    AnimatorLayer layer;
    // The nested reader has already recorded the message with its exact place, so it is only
    // copied out.
    if (!readLayer(doc["layers"][i], c->parameters_, layer, ctx)) {
      err = ctx.error;
      return nullptr;
    }
    c->layers_.push_back(std::move(layer));
  }
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::loadFile(const std::string& fullPath, std::string& err) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    err = fullPath + ": cannot be read";
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(ss.str());
  } catch (const nlohmann::json::parse_error& e) {
    // "file:line:column: message", like the scene files.
    const std::string text = ss.str();
    std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') { ++line; column = 1; } else { ++column; }
    }
    err = fullPath + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + e.what();
    return nullptr;
  }
  return fromJson(doc, fullPath, err);
}

}  // namespace engine
