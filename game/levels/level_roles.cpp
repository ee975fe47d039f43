#include "game/levels/level_roles.h"

#include <functional>
#include <map>

namespace game {

namespace {

using Json = nlohmann::json;

struct Index {
  std::map<std::string, const Json*> byId;
  std::map<std::string, std::vector<const Json*>> byName;
  void add(const Json& o) {
    if (!o.is_object()) return;
    if (o.contains("id") && o["id"].is_string()) byId[o["id"].get<std::string>()] = &o;
    if (o.contains("name") && o["name"].is_string()) byName[o["name"].get<std::string>()].push_back(&o);
    if (o.contains("children") && o["children"].is_array())
      for (auto& c : o["children"]) add(c);
  }
  const Json* resolve(const Json& ref) const {
    std::string id = ref.is_string() ? ref.get<std::string>() : ref.is_object() ? ref.value("ref", "") : "";
    if (auto it = byId.find(id); it != byId.end()) return it->second;
    if (auto it = byName.find(id); it != byName.end() && it->second.size() == 1) return it->second[0];
    return nullptr;
  }
};

const Json* component(const Json& obj, const std::string& type) {
  if (!obj.contains("components") || !obj["components"].is_array()) return nullptr;
  for (auto& c : obj["components"]) if (c.is_object() && c.value("type", "") == type) return &c;
  return nullptr;
}

bool hasCollider(const Json& obj, bool needTrigger) {
  for (const char* t : {"BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D"}) {
    if (const Json* c = component(obj, t)) return !needTrigger || c->value("isTrigger", false);
  }
  return false;
}

std::string nameOf(const Json& o) { return o.value("name", std::string("?")); }

void walk(const Json& o, const std::function<void(const Json&)>& fn) {
  if (!o.is_object()) return;
  fn(o);
  if (o.contains("children") && o["children"].is_array())
    for (auto& c : o["children"]) walk(c, fn);
}

}  // namespace

std::vector<std::string> checkLevelRoles(const Json& doc, const std::string& file, std::string& modeName) {
  std::vector<std::string> out;
  modeName = "?";
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array() || doc["objects"].empty()) {
    out.push_back(file + ": no objects");
    return out;
  }
  const Json& root = doc["objects"][0];
  const Json* lm = component(root, "LevelManager");
  if (!lm) {
    out.push_back("the root object has no LevelManager");
    return out;
  }
  Index idx;
  for (auto& o : doc["objects"]) idx.add(o);
  modeName = lm->value("mode", std::string("Draw"));
  auto ref = [&](const char* field) -> const Json* {
    if (!lm->contains(field)) return nullptr;
    return idx.resolve((*lm)[field]);
  };
  auto refList = [&](const char* field) {
    std::vector<const Json*> v;
    if (lm->contains(field) && (*lm)[field].is_array())
      for (auto& r : (*lm)[field]) v.push_back(idx.resolve(r));
    return v;
  };
  auto need = [&](const char* field, const char* why) {
    if (!ref(field)) out.push_back(std::string("no ") + field + " (" + why + ")");
  };
  std::string quest = lm->value("textQuest", std::string());
  if (quest.empty()) out.push_back("no quest line");
  need("iconSuccess", "where the success mark goes");

  const Json* tut1 = component(root, "Level1_Tutorial");
  const Json* tut2 = component(root, "Level2_Tutorial");
  if (tut1 || tut2) {
    // A scripted tutorial ends itself; its mode only has to stay out of the way. Draw would win
    // at the first tap (no checkpoints), so it is refused.
    if (modeName == "Draw") out.push_back("a tutorial level cannot be played in Draw mode (the first tap would win it)");
    const Json& tut = tut1 ? *tut1 : *tut2;
    auto tutRef = [&](const char* field) -> const Json* {
      return tut.contains(field) ? idx.resolve(tut[field]) : nullptr;
    };
    auto needAnimator = [&](const char* field) {
      const Json* o = tutRef(field);
      if (!o || !component(*o, "Animator")) out.push_back(std::string("no ") + field + " (an object with an Animator)");
    };
    auto tapTargets = [&](const char* field, size_t count) {
      std::vector<const Json*> v;
      if (tut.contains(field) && tut[field].is_array())
        for (auto& r : tut[field]) v.push_back(idx.resolve(r));
      if (v.size() != count) out.push_back(std::string(field) + " needs " + std::to_string(count) + " tap targets, has " + std::to_string(v.size()));
      for (auto* t : v) {
        bool hit = false;
        if (t) walk(*t, [&](const Json& o) { hit = hit || hasCollider(o, false); });
        if (!t) out.push_back(std::string("a tap target of ") + field + " names no object");
        else if (!hit) out.push_back("tap target '" + nameOf(*t) + "' needs a collider");
      }
    };
    if (tut1) {
      needAnimator("anim_boy");
      needAnimator("anim_girl");
      if (!tutRef("boy_jean")) out.push_back("no boy_jean (hidden when the level is won)");
      tapTargets("buttons", 3);
    } else {
      needAnimator("anim");
      tapTargets("targets", 4);
    }
  } else if (modeName == "Draw") {
    need("first", "the unsolved picture");
    need("success", "the solved picture");
    const Json* hint = ref("hint");
    int points = hint && hint->contains("children") ? static_cast<int>((*hint)["children"].size()) : 0;
    if (points < 1) out.push_back("no checkpoints under the hint object");
    need("hintInstan", "where the checkpoint markers are made");
    auto walls = refList("listWall");
    if (points > 0 && walls.size() != 4) out.push_back("needs four walls (left, right, bottom, top), has " + std::to_string(walls.size()));
    for (size_t i = 0; i < walls.size(); ++i) {
      if (!walls[i]) out.push_back("wall " + std::to_string(i) + " names no object");
      else if (!component(*walls[i], "Wall") || !hasCollider(*walls[i], true))
        out.push_back("wall '" + nameOf(*walls[i]) + "' needs a Wall and a trigger collider");
    }
  } else if (modeName == "Search") {
    auto items = refList("listObjectItem");
    if (items.empty()) out.push_back("no items to find (listObjectItem)");
    for (auto* it : items) {
      if (!it) { out.push_back("an item names no object"); continue; }
      if (it->value("tag", "") != "ObjectSearch") out.push_back("item '" + nameOf(*it) + "' needs the tag ObjectSearch");
      if (!component(*it, "ItemSearch")) out.push_back("item '" + nameOf(*it) + "' needs an ItemSearch");
      if (!component(*it, "SpriteRenderer")) out.push_back("item '" + nameOf(*it) + "' needs a SpriteRenderer");
      if (!hasCollider(*it, false)) out.push_back("item '" + nameOf(*it) + "' needs a collider");
    }
    const Json* dest = ref("Destination");
    size_t slots = dest && dest->contains("children") ? (*dest)["children"].size() : 0;
    if (slots < items.size()) out.push_back("Destination needs a slot per item");
  } else if (modeName == "Xray") {
    need("posSuccessXray", "where the glass glides when the item is found");
    int targets = 0;
    walk(root, [&](const Json& o) { if (o.value("tag", "") == "ObjectSearch" && component(o, "ItemSearch")) ++targets; });
    if (targets == 0) out.push_back("no hidden item (tag ObjectSearch with an ItemSearch and a collider)");
    if (refList("listObjectRemove_Xray").empty()) out.push_back("no covering objects (listObjectRemove_Xray)");
  } else if (modeName == "Drag") {
    const Json* item = ref("itemDrag");
    if (!item) out.push_back("no itemDrag");
    else if (!component(*item, "ItemDrag")) out.push_back("itemDrag '" + nameOf(*item) + "' needs an ItemDrag");
    need("posSuccessDrag", "the drag target");
  } else if (modeName == "Delete") {
    int erasable = 0;
    walk(root, [&](const Json& o) { if (component(o, "ObjectEraser")) ++erasable; });
    if (erasable == 0) out.push_back("no erasable picture (ObjectEraser)");
  } else {
    out.push_back("unknown mode '" + modeName + "'");
  }
  return out;
}

}  // namespace game
