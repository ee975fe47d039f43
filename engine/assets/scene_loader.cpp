/*
 * Turns a scene or template document into live objects in a World. build walks the object tree
 * depth first with the lifecycle suspended, while a Builder collects ids, names and postponed
 * reference assignments. The references are resolved after the walk, when the ids are known, and
 * only then are the roots activated; the first failure stops the work and the recorded roots are
 * discarded. loadScene and instantiate differ in file name, parent and whether a missing file is
 * logged.
 */
#include "engine/assets/scene_loader.h"

#include <unordered_map>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/core/frame_probe.h"
#include "engine/core/log.h"
#include "engine/object/world.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The complete list of accepted members: buildObject rejects any other key before it creates
// anything, so a new member must be added here as well as read there.
const std::vector<std::string> kObjectKeys = {"name", "id", "tag", "layer", "active", "position", "rotation",
                                              "scale", "components", "children", "template"};

// Working state of one build call. Nested templates are built by the same Builder, so their ids
// share one namespace with the outer document, and an id repeated across them is a duplicate.
struct Builder {
  World& world;
  LoadContext ctx;
  std::unordered_map<std::string, GameObject*> ids;
  std::unordered_map<std::string, int> nameCount;
  std::unordered_map<std::string, GameObject*> byName;
  std::vector<std::string> templateStack;

  bool buildObject(const Json& j, const std::string& where, GameObject* parent, GameObject*& out) {
    ctx.where = where;
    if (!j.is_object()) return ctx.fail("an object must be a JSON object");
    for (auto& [k, v] : j.items()) {
      bool known = false;
      for (auto& key : kObjectKeys) if (k == key) known = true;
      if (!known) return ctx.fail("unknown object member \"" + k + "\"");
    }
    if (j.contains("name") && !j["name"].is_string()) {
      ctx.where = where + ".name";
      return ctx.fail("name must be a string");
    }
    std::string name = j.contains("name") ? j["name"].get<std::string>() : std::string("GameObject");
    GameObject* go = nullptr;
    if (j.contains("template")) {
      // An instance of another template, placed here; this entry may rename and move it.
      if (!j["template"].is_string()) return ctx.fail("template must be a path string");
      std::string path = j["template"].get<std::string>();
      // Only templates still being expanded are on the stack, so one template may appear twice
      // side by side but not inside itself. If a nests b and b nests a, loading a pushes b, then
      // a, and the second b is refused.
      for (auto& t : templateStack) if (t == path) return ctx.fail("template '" + path + "' includes itself");
      std::string err;
      auto doc = Assets::get().loadJson(SceneLoader::templateFile(path), err);
      if (!doc) return ctx.fail(err);
      if (!doc->contains("objects") || !(*doc)["objects"].is_array() || (*doc)["objects"].size() != 1)
        return ctx.fail("template '" + path + "' must have exactly one root object to be nested");
      templateStack.push_back(path);
      std::string savedFile = ctx.file;
      ctx.file = SceneLoader::templateFile(path);
      // The template's root is built completely first; this entry's members are then applied over
      // it. Its position or tag replaces the template's, while its components and children are
      // added to those already there.
      bool ok = buildObject((*doc)["objects"][0], "objects[0]", parent, go);
      ctx.file = savedFile;
      templateStack.pop_back();
      if (!ok) return false;
      ctx.where = where;
      if (j.contains("name")) go->setName(name);
    } else {
      go = world.createObject(name, parent);
    }
    // Handed out before the remaining members are read, so that a failure further down still gives
    // build the root it has to discard.
    out = go;
    if (j.contains("id")) {
      if (!j["id"].is_string()) return ctx.fail("id must be a string");
      std::string id = j["id"].get<std::string>();
      if (ids.count(id)) return ctx.fail("duplicate id \"" + id + "\"");
      ids[id] = go;
    }
    nameCount[go->name()]++;
    byName[go->name()] = go;
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) return ctx.fail("tag must be a string");
      go->setTag(j["tag"].get<std::string>());
    }
    if (j.contains("layer")) {
      if (!j["layer"].is_number_integer()) return ctx.fail("layer must be an integer");
      go->setLayer(j["layer"].get<int>());
    }
    Transform& t = go->transform();
    if (j.contains("position")) {
      ctx.where = where + ".position";
      Vec3 p;
      if (!FieldCodec<Vec3>::read(j["position"], p, ctx)) return false;
      t.setLocalPosition(p);
    }
    if (j.contains("rotation")) {
      if (!j["rotation"].is_number()) { ctx.where = where + ".rotation"; return ctx.fail("expected degrees"); }
      t.setLocalRotation(j["rotation"].get<float>());
    }
    if (j.contains("scale")) {
      ctx.where = where + ".scale";
      const Json& s = j["scale"];
      if (s.is_number()) {
        float v = s.get<float>();
        t.setLocalScale({v, v, 1});
      } else {
        Vec3 sc;
        if (!FieldCodec<Vec3>::read(s, sc, ctx)) return false;
        // A two-element scale leaves z unscaled: [2, 3] becomes (2, 3, 1), in line with the
        // single-number form above.
        if (s.size() == 2) sc.z = 1;
        t.setLocalScale(sc);
      }
    }
    if (j.contains("components")) {
      const Json& comps = j["components"];
      if (!comps.is_array()) { ctx.where = where + ".components"; return ctx.fail("expected a list"); }
      for (size_t i = 0; i < comps.size(); ++i) {
        std::string cw = where + ".components[" + std::to_string(i) + "]";
        if (!buildComponent(comps[i], cw, go)) return false;
      }
    }
    if (j.contains("children")) {
      const Json& kids = j["children"];
      if (!kids.is_array()) { ctx.where = where + ".children"; return ctx.fail("expected a list"); }
      for (size_t i = 0; i < kids.size(); ++i) {
        GameObject* child = nullptr;
        if (!buildObject(kids[i], where + ".children[" + std::to_string(i) + "]", go, child)) return false;
      }
    }
    // Active last, so that children are in place; the lifecycle is suspended anyway.
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) { ctx.where = where + ".active"; return ctx.fail("expected true or false"); }
      go->setActive(j["active"].get<bool>());
    }
    return true;
  }

  bool buildComponent(const Json& j, const std::string& where, GameObject* go) {
    ctx.where = where;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
      return ctx.fail("a component needs a \"type\" name");
    std::string type = j["type"].get<std::string>();
    auto& reg = ComponentRegistry::global();
    const auto* info = reg.find(type);
    if (!info) return ctx.fail("unknown component type \"" + type + "\"");
    auto comp = reg.create(type);
    if (!comp) return ctx.fail("component type \"" + type + "\" cannot be created from data");
    // Reference fields remember the address of their member inside this component until the
    // deferred step runs, so the component must stay in place until then.
    Component* c = go->addComponentRaw(std::move(comp));
    // nlohmann::json iterates an object in sorted key order, not file order: "angle" is set before
    // "speed" however the file lists them. A setter must not count on the order written in the
    // file.
    for (auto& [k, v] : j.items()) {
      if (k == "type") continue;
      ctx.where = where + "." + k;
      if (k == "enabled") {
        if (!v.is_boolean()) return ctx.fail("expected true or false");
        c->setEnabled(v.get<bool>());
        continue;
      }
      const auto* setter = info->findField(k);
      if (!setter) return ctx.fail("\"" + type + "\" has no field \"" + k + "\"");
      if (!(*setter)(*c, v, ctx)) return false;
    }
    return true;
  }

  // An id wins over a name, and a name counts only when it was recorded exactly once. Two objects
  // both named "Coin" give a count of 2 and so null; an unknown name gives 0 and null too.
  GameObject* lookup(const std::string& id) {
    if (auto it = ids.find(id); it != ids.end()) return it->second;
    if (nameCount[id] == 1) return byName[id];
    return nullptr;
  }
};

}  // namespace

GameObject* resolveObjectRef(const Json& j, LoadContext& ctx) {
  std::string id;
  if (j.is_string()) id = j.get<std::string>();
  else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) id = j["ref"].get<std::string>();
  else { ctx.fail("expected a reference {\"ref\": \"id\"}"); return nullptr; }
  // Without a findObject callback, each reference fails in the same way as an unknown id.
  GameObject* go = ctx.findObject ? ctx.findObject(id) : nullptr;
  if (!go) ctx.fail("reference to unknown or ambiguous object \"" + id + "\"");
  return go;
}

LoadResult SceneLoader::build(const Json& doc, const std::string& file, World& world, GameObject* parent) {
  LoadResult res;
  Builder b{world, {}, {}, {}, {}, {}};
  b.ctx.file = file;
  // Captures the local Builder by reference, which holds because the deferred assignments that use
  // it run before build returns.
  b.ctx.findObject = [&b](const std::string& id) { return b.lookup(id); };
  world.suspendLifecycle();
  bool ok = true;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    b.ctx.where = "top level";
    ok = b.ctx.fail("expected an object with an \"objects\" list");
  } else {
    // A value of a kind no check above expected still ends as this file's load error, at the place
    // being read, never as an exception through the game.
    try {
      const Json& objs = doc["objects"];
      for (size_t i = 0; ok && i < objs.size(); ++i) {
        GameObject* go = nullptr;
        ok = b.buildObject(objs[i], "objects[" + std::to_string(i) + "]", parent, go);
        // Tests go rather than ok: an entry can hand back an object and still have failed, and
        // that object must be in roots to be discarded.
        if (go) res.roots.push_back(go);
      }
      // Runs after the whole walk so that forward references work: a field in objects[0] may name
      // an id that is first defined in objects[3].
      for (size_t i = 0; ok && i < b.ctx.deferred.size(); ++i) ok = b.ctx.deferred[i](b.ctx);
    } catch (const std::exception& e) {
      std::string what = e.what();
      // Drops the library's prefix: "[json.exception.type_error.302] type must be string" is
      // reported as "type must be string".
      if (what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos) what.erase(0, what.find("] ") + 2);
      ok = b.ctx.fail("malformed value: " + log::excerpt(what, 160));
    }
  }
  // Reached on success and on failure alike, because the handler above turns standard exceptions
  // into ok = false; leaving earlier would keep the world suspended.
  world.resumeLifecycle();
  if (!ok) {
    // A setter may return false without calling fail, which leaves the error empty; the fallback
    // text keeps LoadResult::ok() from reporting success.
    res.error = b.ctx.error.empty() ? file + ": load failed" : b.ctx.error;
    for (GameObject* r : res.roots) world.discardUnloaded(r);
    // The discarded objects must not reach the caller through roots.
    res.roots.clear();
    log::error("{}", res.error);
    return res;
  }
  for (GameObject* r : res.roots) world.activateLoaded(r);
  return res;
}

namespace {
// Loads and builds one file; a missing file is "not found" (logged only for scenes).
LoadResult buildFile(const std::string& file, World& world, GameObject* parent, bool logMissing) {
  LoadResult res;
  if (!Assets::get().exists(file)) {
    // Set only for a missing file, so callers can tell it from one that exists but fails to parse
    // or build.
    res.notFound = true;
    res.error = "not found: " + file;
    if (logMissing) log::error("{}", res.error);
    return res;
  }
  std::string err;
  auto doc = Assets::get().loadJson(file, err);
  if (!doc) {
    res.error = err;
    log::error("{}", err);
    return res;
  }
  return SceneLoader::build(*doc, file, world, parent);
}
}  // namespace

LoadResult SceneLoader::loadScene(const std::string& name, World& world) {
  FrameProbe::Scope probe(FrameProbe::Build);
  return buildFile(sceneFile(name), world, nullptr, true);
}

// A missing template comes back as notFound without a log line, leaving the caller to decide
// whether it matters; parse and build errors are still logged.
LoadResult SceneLoader::instantiate(const std::string& path, World& world, GameObject* parent) {
  FrameProbe::Scope probe(FrameProbe::Build);
  return buildFile(templateFile(path), world, parent, false);
}

}  // namespace engine
