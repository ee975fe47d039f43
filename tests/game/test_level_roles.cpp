// The level-role check on small templates: what a complete template of each kind needs, and the
// message a missing role gives.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/game_components.h"
#include "game/levels/level_roles.h"

namespace {

using Json = nlohmann::json;

// The id doubles as the name: references find the wall by id, and a problem line quotes it, as in
// wall 'top'. Passing false for trigger gives the faulty wall that one case below needs.
Json wall(const std::string& id, bool trigger = true) {
  return {{"name", id}, {"id", id},
          {"components", {{{"type", "Wall"}}, {{"type", "BoxCollider2D"}, {"isTrigger", trigger}}}}};
}

// A complete Draw level: quest, success mark, both pictures, two checkpoints, four walls.
Json drawLevel() {
  // Each ref has to match the id of a child below. The brace depth matters: nlohmann makes an
  // object from a list of pairs that start with a string, and an array from other lists.
  Json lm = {{"type", "LevelManager"}, {"mode", "Draw"}, {"textQuest", "Join the dots"},
             {"iconSuccess", {{"ref", "icon"}}}, {"first", {{"ref", "first"}}}, {"success", {{"ref", "success"}}},
             {"hint", {{"ref", "hint"}}}, {"hintInstan", {{"ref", "markers"}}},
             {"listWall", {{{"ref", "left"}}, {{"ref", "right"}}, {{"ref", "bottom"}}, {{"ref", "top"}}}}};
  // The cases reach children by position, so keep this order: the hint object is 3 and the top
  // wall is 8.
  Json children = {{{"name", "icon"}, {"id", "icon"}},
                   {{"name", "first"}, {"id", "first"}},
                   {{"name", "success"}, {"id", "success"}},
                   {{"name", "hint"}, {"id", "hint"}, {"children", {{{"name", "P1"}}, {{"name", "P2"}}}}},
                   {{"name", "markers"}, {"id", "markers"}},
                   wall("left"), wall("right"), wall("bottom"), wall("top")};
  return {{"objects", {{{"name", "Level"}, {"components", {lm}}, {"children", children}}}}};
}

// A complete Search level: one tagged item with its picture and collider, one slot.
Json searchLevel() {
  Json lm = {{"type", "LevelManager"}, {"mode", "Search"}, {"textQuest", "Find the key"},
             {"iconSuccess", {{"ref", "icon"}}}, {"listObjectItem", {{{"ref", "key"}}}},
             {"Destination", {{"ref", "slots"}}}};
  // The collider has to stay third, because a case removes it as component 2.
  Json key = {{"name", "Key"}, {"id", "key"}, {"tag", "ObjectSearch"},
              {"components", {{{"type", "ItemSearch"}}, {{"type", "SpriteRenderer"}}, {{"type", "CircleCollider2D"}}}}};
  // Here too the position counts: the key is child 1 and the slots object is child 2.
  Json children = {{{"name", "icon"}, {"id", "icon"}}, key,
                   {{"name", "slots"}, {"id", "slots"}, {"children", {{{"name", "Slot1"}}}}}};
  return {{"objects", {{{"name", "Level"}, {"components", {lm}}, {"children", children}}}}};
}

// Both helpers return references into the document, so an edit changes it in place. The non-const
// [] of nlohmann adds a missing key or index as null, so a wrong position does not fail by itself.
Json& levelManager(Json& doc) { return doc["objects"][0]["components"][0]; }
Json& child(Json& doc, size_t i) { return doc["objects"][0]["children"][i]; }

// Puts the problems on one line, parted by "; ", for searching and for failure messages. An empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (auto& p : v) s += (s.empty() ? "" : "; ") + p;
  return s;
}

TEST(LevelRoles, CompleteTemplatesHaveNoProblems) {
  // Called in each test, since a test may be run alone and the check needs the component types
  // registered.
  game::registerAllComponents();
  for (const Json& doc : {drawLevel(), searchLevel()}) {
    std::string mode;
    auto problems = game::checkLevelRoles(doc, "Levels/Test.json", mode);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    // The check also hands back the mode through its last argument, here Draw and then Search.
    EXPECT_EQ(mode, doc["objects"][0]["components"][0]["mode"].get<std::string>());
  }
}

TEST(LevelRoles, EachMissingRoleIsNamed) {
  game::registerAllComponents();
  struct Case {
    const char* name;
    // A function and not a finished document, so each case spoils a fresh template and no damage
    // carries over to the next.
    Json (*base)();
    std::function<void(Json&)> spoil;
    std::string expected;  // a part of one problem line
  };
  // Each entry breaks one thing. For three walls, erase(3) drops the reference to the top wall and
  // leaves three in listWall, hence "has 3", although the wall object is still among the children.
  // The wall naming nothing is matched only by the template's path; the wording for a dangling
  // reference is looked at in the next test.
  const std::vector<Case> cases = {
      {"no quest", drawLevel, [](Json& d) { levelManager(d).erase("textQuest"); }, "no quest line"},
      {"no success mark", drawLevel, [](Json& d) { levelManager(d).erase("iconSuccess"); }, "no iconSuccess"},
      {"three walls", drawLevel, [](Json& d) { levelManager(d)["listWall"].erase(3); }, "needs four walls (left, right, bottom, top), has 3"},
      {"a wall that is no trigger", drawLevel, [](Json& d) { child(d, 8) = wall("top", false); }, "wall 'top' needs a Wall and a trigger collider"},
      {"no checkpoints", drawLevel, [](Json& d) { child(d, 3).erase("children"); }, "no checkpoints under the hint object"},
      {"a wall naming nothing", drawLevel, [](Json& d) { levelManager(d)["listWall"][2] = {{"ref", "floor"}}; }, "Levels/Test.json"},
      {"an untagged item", searchLevel, [](Json& d) { child(d, 1).erase("tag"); }, "item 'Key' needs the tag ObjectSearch"},
      {"an item without a collider", searchLevel, [](Json& d) { child(d, 1)["components"].erase(2); }, "item 'Key' needs a collider"},
      {"no slot for the item", searchLevel, [](Json& d) { child(d, 2).erase("children"); }, "Destination needs a slot per item"},
      {"no level definition", drawLevel, [](Json& d) { d["objects"][0].erase("components"); }, "the root object has no LevelManager"},
  };
  for (const Case& c : cases) {
    Json doc = c.base();
    c.spoil(doc);
    std::string mode;
    auto problems = game::checkLevelRoles(doc, "Levels/Test.json", mode);
    // The expected text may stand anywhere in the joined problems, so further problems caused by
    // the same damage do not fail the case.
    EXPECT_NE(joined(problems).find(c.expected), std::string::npos) << c.name << ": " << joined(problems);
  }
}

TEST(LevelRoles, AReferenceNamingNothingIsTheLoadersErrorWithItsPlace) {
  game::registerAllComponents();
  Json doc = drawLevel();
  levelManager(doc)["first"] = {{"ref", "nowhere"}};
  std::string mode;
  auto problems = game::checkLevelRoles(doc, "Levels/Test.json", mode);
  // Exactly one problem: a dangling reference is reported alone, with no role problems after it.
  // The ASSERT also guards the reads of problems[0] below.
  ASSERT_EQ(problems.size(), 1u) << joined(problems);
  EXPECT_NE(problems[0].find("Levels/Test.json"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("first"), std::string::npos) << problems[0];
  // The template does say Draw, but after a loading error the mode comes back as "?".
  EXPECT_EQ(mode, "?");
}

}  // namespace
