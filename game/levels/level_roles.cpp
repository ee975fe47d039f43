/*
 * Checks that a level carries the objects and components its mode relies on, and returns one
 * message per problem, so an empty list means none was found. The document form builds the level
 * in a world of its own, passes the root to the object form and then discards it. The object form
 * checks what levels have in common, then either the tutorial's roles or those of the mode.
 * Problems are collected so that one run can report several, though a missing LevelManager ends
 * the check at once.
 */
#include "game/levels/level_roles.h"

#include "engine/assets/field_codec.h"
#include "engine/assets/scene_loader.h"
#include "engine/object/world.h"
#include "engine/physics/collider_2d.h"
#include "game/levels/glass.h"
#include "game/levels/hint_object.h"
#include "game/levels/item_drag.h"
#include "game/levels/level1_tutorial.h"
#include "game/levels/level2_tutorial.h"
#include "game/levels/level_manager.h"
#include "game/levels/object_eraser.h"
#include "game/levels/wall.h"

namespace game {

namespace {

using engine::GameObject;
using ObjRef = engine::Ref<GameObject>;

bool hasCollider(const GameObject& o, bool needTrigger) {
  for (auto* c : o.getComponents<engine::Collider2D>())
    if (!needTrigger || c->isTrigger()) return true;
  return false;
}

// True when the object or one of its descendants, active or not, has a collider.
bool hasColliderBelow(const GameObject& o) {
  // Matches how tappedTarget climbs from a hit collider to its ancestors: a collider at any depth
  // below a target makes it tappable.
  if (hasCollider(o, false)) return true;
  for (auto& c : o.children())
    if (hasColliderBelow(*c)) return true;
  return false;
}

// Visits the parent before its children. fn is passed down as the same object, not copied or
// forwarded, so counts kept by the caller add up over the whole tree.
template <typename F> void walk(const GameObject& o, F&& fn) {
  fn(o);
  for (auto& c : o.children()) walk(*c, fn);
}

std::string modeText(GameMode mode) {
  for (auto& [name, value] : engine::EnumNames<GameMode>::names())
    if (value == mode) return name;
  // A mode without a registered name is reported as its number.
  return std::to_string(static_cast<int>(mode));
}

void checkTapTargets(const std::vector<ObjRef>& targets, const char* field, size_t count, std::vector<std::string>& out) {
  // A wrong count does not end the check: three entries where four are needed, one of them empty,
  // give two messages.
  if (targets.size() != count)
    out.push_back(std::string(field) + " needs " + std::to_string(count) + " tap targets, has " + std::to_string(targets.size()));
  for (auto& t : targets) {
    if (!t) out.push_back(std::string("a tap target of ") + field + " names no object");
    else if (!hasColliderBelow(*t)) out.push_back("tap target '" + t->name() + "' needs a collider");
  }
}

}  // namespace

std::vector<std::string> checkLevelRoles(const nlohmann::json& doc, const std::string& file, std::string& modeName) {
  modeName = "?";
  // The order of the tests matters: reading a missing key from a const json object is undefined,
  // so contains has to hold before doc["objects"] is used.
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array() || doc["objects"].empty())
    return {file + ": no objects"};
  // Built under an inactive holder: nothing wakes, so the check runs none of the level's code.
  engine::World world;
  GameObject* holder = world.createObject("level roles");
  holder->setActive(false);
  engine::LoadResult built = engine::SceneLoader::build(doc, file, world, holder);
  std::vector<std::string> out;
  if (!built.ok()) out.push_back(built.error.empty() ? file + ": does not load" : built.error);
  else out = checkLevelRoles(*built.roots.front(), modeName);
  // Comes after the check because the object form reads the built objects. The messages are
  // strings of their own and outlive them.
  world.discardUnloaded(holder);
  return out;
}

std::vector<std::string> checkLevelRoles(const GameObject& root, std::string& modeName) {
  std::vector<std::string> out;
  modeName = "?";
  const LevelManager* lm = root.getComponent<LevelManager>();
  // Returns here because every later check reads through lm; modeName is then still "?".
  if (!lm) return {"the root object has no LevelManager"};
  modeName = modeText(lm->mode);
  auto need = [&](const ObjRef& ref, const char* field, const char* why) {
    if (!ref) out.push_back(std::string("no ") + field + " (" + why + ")");
  };
  if (lm->textQuest.empty()) out.push_back("no quest line");
  need(lm->iconSuccess, "iconSuccess", "where the success mark goes");

  const auto* tut1 = root.getComponent<Level1_Tutorial>();
  const auto* tut2 = root.getComponent<Level2_Tutorial>();
  if (tut1 || tut2) {
    // A scripted tutorial ends itself; its mode only has to stay out of the way. Draw would win
    // at the first tap (no checkpoints), so it is refused.
    if (lm->mode == GameMode::Draw) out.push_back("a tutorial level cannot be played in Draw mode (the first tap would win it)");
    auto needAnimator = [&](const engine::Ref<engine::Animator>& a, const char* field) {
      if (!a) out.push_back(std::string("no ") + field + " (an object with an Animator)");
    };
    if (tut1) {
      needAnimator(tut1->anim_boy, "anim_boy");
      needAnimator(tut1->anim_girl, "anim_girl");
      if (!tut1->boy_jean) out.push_back("no boy_jean (hidden when the level is won)");
      checkTapTargets(tut1->buttons, "buttons", 3, out);
    } else {
      needAnimator(tut2->anim, "anim");
      checkTapTargets(tut2->targets, "targets", 4, out);
    }
    // Leaves before the mode's own checks, so a tutorial is not asked for checkpoints, items or a
    // drag target.
    return out;
  }
  switch (lm->mode) {
    case GameMode::Draw: {
      need(lm->first, "first", "the unsolved picture");
      need(lm->success, "success", "the solved picture");
      const int points = lm->hint ? lm->hint->childCount() : 0;
      if (points < 1) out.push_back("no checkpoints under the hint object");
      need(lm->hintInstan, "hintInstan", "where the checkpoint markers are made");
      const auto& walls = lm->listWall;
      // The walls matter only when there are checkpoints, since setUpDraw places them only then.
      // It uses the first four of a longer list, but this check wants exactly four.
      if (points > 0 && walls.size() != 4) out.push_back("needs four walls (left, right, bottom, top), has " + std::to_string(walls.size()));
      for (size_t i = 0; i < walls.size(); ++i) {
        if (!walls[i]) out.push_back("wall " + std::to_string(i) + " names no object");
        else if (!walls[i]->getComponent<Wall>() || !hasCollider(*walls[i], true))
          out.push_back("wall '" + walls[i]->name() + "' needs a Wall and a trigger collider");
      }
      break;
    }
    case GameMode::Search: {
      const auto& items = lm->listObjectItem;
      if (items.empty()) out.push_back("no items to find (listObjectItem)");
      for (auto& it : items) {
        // Skips to the next entry because the tests below read through the reference.
        if (!it) { out.push_back("an item names no object"); continue; }
        if (it->tag() != "ObjectSearch") out.push_back("item '" + it->name() + "' needs the tag ObjectSearch");
        if (!it->getComponent<ItemSearch>()) out.push_back("item '" + it->name() + "' needs an ItemSearch");
        if (!it->getComponent<engine::SpriteRenderer>()) out.push_back("item '" + it->name() + "' needs a SpriteRenderer");
        if (!hasCollider(*it, false)) out.push_back("item '" + it->name() + "' needs a collider");
      }
      // SuccessItem sends find number k to slot k - 1. With three items and two slots the third
      // would have no slot to move to.
      const size_t slots = lm->Destination ? static_cast<size_t>(lm->Destination->childCount()) : 0;
      if (slots < items.size()) out.push_back("Destination needs a slot per item");
      break;
    }
    case GameMode::Xray: {
      need(lm->posSuccessXray, "posSuccessXray", "where the glass glides when the item is found");
      int targets = 0;
      // The item is recognised by its tag and component, so it may sit at any depth in the level.
      walk(root, [&](const GameObject& o) { if (o.tag() == "ObjectSearch" && o.getComponent<ItemSearch>()) ++targets; });
      if (targets == 0) out.push_back("no hidden item (tag ObjectSearch with an ItemSearch and a collider)");
      if (lm->listObjectRemove_Xray.empty()) out.push_back("no covering objects (listObjectRemove_Xray)");
      break;
    }
    case GameMode::Drag:
      if (!lm->itemDrag) out.push_back("no itemDrag");
      else if (!lm->itemDrag->getComponent<ItemDrag>()) out.push_back("itemDrag '" + lm->itemDrag->name() + "' needs an ItemDrag");
      need(lm->posSuccessDrag, "posSuccessDrag", "the drag target");
      break;
    case GameMode::Delete: {
      // erasable counts every picture with an ObjectEraser, hinted only the accepted ones that
      // have both marker parts. Three pictures with one such marker give 3 and 1, which passes.
      int erasable = 0, hinted = 0;
      walk(root, [&](const GameObject& o) {
        const ObjectEraser* oe = o.getComponent<ObjectEraser>();
        if (!oe) return;
        ++erasable;
        // The hint shows the pictures to rub out through their markers; none would show nothing.
        if (oe->_isAccept && o.getComponent<HintObject>() && o.getComponent<engine::Animator>()) ++hinted;
      });
      if (erasable == 0) out.push_back("no erasable picture (ObjectEraser)");
      else if (hinted == 0) out.push_back("no picture to rub out carries a hint marker (HintObject and its Animator)");
      break;
    }
  }
  return out;
}

}  // namespace game
