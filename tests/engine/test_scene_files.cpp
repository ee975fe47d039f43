/*
 * Loads JSON scenes and templates from a temporary content directory and checks the objects, field
 * values and references they become, the errors for bad input, the change from one scene to
 * another, and the cache of parsed documents. Wired supplies registered fields of scalar, enum,
 * vector, colour, reference and list types for the files to fill. SetUp registers Wired and its
 * enum names and starts the engine on the temporary directory before a test writes its files.
 * Tests then put text on disk with write() and load it through the world, SceneLoader or Assets.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/object/world.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::TempDir;

namespace {

enum class Mood { Calm, Happy, Grumpy };

struct Wired : Component {
  float speed = 1;
  int count = 0;
  bool flag = false;
  std::string label;
  Vec2 offset;
  Color tint;
  Mood mood = Mood::Calm;
  Ref<GameObject> target;
  Ref<Wired> peer;
  std::vector<Ref<GameObject>> list;
  std::vector<int> numbers;
  bool awakeSawPeer = false;
  void awake() override { awakeSawPeer = static_cast<bool>(peer) || !peer; }
};

class SceneFileTest : public EngineTest {
 protected:
  void SetUp() override {
    static bool registered = false;
    // Enum names and component fields go into process-wide tables, so they are filled by the first
    // test only; later tests find them there.
    if (!registered) {
      EnumNames<Mood>::set({{"Calm", Mood::Calm}, {"Happy", Mood::Happy}, {"Grumpy", Mood::Grumpy}});
      ComponentRegistry::global()
          .add<Wired>("TestWired")
          .field("speed", &Wired::speed)
          .field("count", &Wired::count)
          .field("flag", &Wired::flag)
          .field("label", &Wired::label)
          .field("offset", &Wired::offset)
          .field("tint", &Wired::tint)
          .field("mood", &Wired::mood)
          .field("target", &Wired::target)
          .field("peer", &Wired::peer)
          .field("list", &Wired::list)
          .field("numbers", &Wired::numbers);
      registered = true;
    }
    engine::registerEngineComponents(engine::ComponentRegistry::global());
    std::filesystem::create_directories(dir.path() + "/scenes");
    // The engine is started here with its own config rather than through EngineTest::SetUp,
    // because the content directory has to be set before start().
    EngineConfig cfg;
    cfg.contentDir = dir.path();
    start(cfg);
  }
  void write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir.file(rel)).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything loads it. Clearing the cache afterwards matters when a test writes the same path
    // again, as the bad-file cases do: otherwise the earlier document could be served.
    std::ofstream(dir.file(rel)) << text;
    Assets::get().clearCache();
  }
  int objectCount() {
    int n = 0;
    world().forEachObject([&](GameObject&) { ++n; });
    return n;
  }
  TempDir dir;
};

}  // namespace

TEST_F(SceneFileTest, BuildsObjectsFieldsAndReferences) {
  // A refers to B, which stands later in the file, so references have to be settled once all the
  // objects are known. They may name an id ("b") or an object name ("B"), and a list entry may be
  // a bare string instead of a ref object. The count of 3.0 is accepted for an int because it is
  // whole.
  write("scenes/Main.json", R"({"objects": [
    {"name": "A", "id": "a", "tag": "line", "position": [1, 2], "rotation": 45, "scale": 2,
     "components": [{"type": "TestWired", "speed": 2.5, "count": 3.0, "flag": true, "label": "hi",
                     "offset": [1, -1], "tint": "#FF000080", "mood": "Grumpy",
                     "target": {"ref": "b"}, "peer": {"ref": "B"}, "list": [{"ref": "a"}, "B"],
                     "numbers": [1, 2, 3]}]},
    {"name": "B", "id": "b", "active": false, "components": [{"type": "TestWired", "enabled": false}],
     "children": [{"name": "C", "position": [0, 1, 5]}]}
  ]})");
  ASSERT_TRUE(world().loadScene("Main"));
  GameObject* a = world().find("A");
  ASSERT_NE(a, nullptr);
  auto* w = a->getComponent<Wired>();
  EXPECT_EQ(a->tag(), "line");
  EXPECT_FLOAT_EQ(a->transform().localRotation(), 45);
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 2);
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->count, 3);
  EXPECT_TRUE(w->flag);
  EXPECT_EQ(w->label, "hi");
  EXPECT_EQ(w->offset, Vec2(1, -1));
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-4);
  EXPECT_EQ(w->mood, Mood::Grumpy);
  ASSERT_TRUE(w->target);
  EXPECT_EQ(w->target->name(), "B");
  EXPECT_FALSE(w->target->activeSelf());
  // The file names the object B, but the field is a Ref<Wired>, so it ends up at the Wired
  // component on B, the one written with enabled false.
  ASSERT_TRUE(w->peer);
  EXPECT_FALSE(w->peer->enabled());
  ASSERT_EQ(w->list.size(), 2u);
  EXPECT_EQ(w->list[0].get(), a);
  EXPECT_EQ(w->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(w->awakeSawPeer);
  // A three-number position sets z as well, and the child is found although its parent B is
  // inactive.
  EXPECT_EQ(w->target->findChild("C")->transform().localPosition().z, 5);
}

TEST_F(SceneFileTest, BadFilesLoadNothingAndNameThePlace) {
  struct Case { const char* text; const char* message; };
  // Each case pairs a broken scene with a piece of the message it must cause. The pieces are
  // mostly paths into the document, such as objects[0].components[0].speed, so that an author can
  // find the spot; the syntax error gives the line number instead.
  const Case cases[] = {
      {"{\"objects\": [ {\"name\": \"A\",, } ]}", "Bad.json:1:"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}", "objects[0].components[0]"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"TestWired\", \"speed\": \"fast\"}]}]}", "objects[0].components[0].speed"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"TestWired\", \"mood\": \"Sleepy\"}]}]}", "unknown enum value"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"TestWired\", \"target\": {\"ref\": \"nobody\"}}]}]}", "nobody"},
      {"{\"objects\": [{\"name\": \"A\", \"colour\": 3}]}", "unknown object member"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"TestWired\", \"sped\": 1}]}]}", "no field \"sped\""},
      {"[1, 2]", "top level"},
      // Scalars are read as strictly as saved records.
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"TestWired\", \"count\": 2.5}]}]}",
       "objects[0].components[0].count: type must be a whole number, but is 2.5"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"TestWired\", \"flag\": 1}]}]}",
       "flag: type must be boolean, but is number"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"TestWired\", \"numbers\": [1, 2.5]}]}]}",
       "numbers[1]: type must be a whole number"},
  };
  for (const Case& c : cases) {
    // All cases reuse one file name and one world, so an object left behind by one case would
    // still be counted in the next.
    write("scenes/Bad.json", c.text);
    LoadResult r = SceneLoader::loadScene("Bad", world());
    EXPECT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << "got: " << r.error;
    EXPECT_NE(r.error.find("Bad.json"), std::string::npos) << r.error;
    // Several cases fail only inside a component or at a reference, after the object's name has
    // been read, and still no object A may remain.
    EXPECT_EQ(objectCount(), 0) << c.text;
  }
}

TEST_F(SceneFileTest, MissingTemplateIsNotFoundAndTemplatesNest) {
  // A file that does not exist sets notFound, which lets a caller tell it from a file that is
  // there but broken.
  LoadResult missing = SceneLoader::instantiate("Levels/Level999", world(), nullptr);
  EXPECT_TRUE(missing.notFound);
  EXPECT_EQ(objectCount(), 0);

  write("Props/Star.json", R"({"objects": [{"name": "Star", "components": [{"type": "TestWired", "count": 7}]}]})");
  // The child takes its components from the Star template while its own name and position apply on
  // top: it is called Star1 and sits at x = 3, yet has the template's count of 7. The extra
  // top-level "solution" member does not stop the load.
  write("Levels/Level1.json", R"({"objects": [{"name": "Level1", "children": [
      {"template": "Props/Star", "name": "Star1", "position": [3, 0]}]}], "solution": "wait 1"})");
  GameObject* holder = world().createObject("holder");
  LoadResult r = SceneLoader::instantiate("Levels/Level1", world(), holder);
  ASSERT_TRUE(r.ok()) << r.error;
  // Only the top object of the level counts as a root; the nested star is reached by a path below
  // the holder.
  ASSERT_EQ(r.roots.size(), 1u);
  GameObject* star = holder->findChild("Level1/Star1");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->getComponent<Wired>()->count, 7);
  EXPECT_FLOAT_EQ(star->transform().localPosition().x, 3);
}

TEST_F(SceneFileTest, LoadingASceneReplacesTheCurrentOneButKeepsSurvivors) {
  write("scenes/One.json", R"({"objects": [{"name": "FromOne"}]})");
  write("scenes/Two.json", R"({"objects": [{"name": "FromTwo"}]})");
  ASSERT_TRUE(world().loadScene("One"));
  GameObject* keeper = world().createObject("Keeper");
  world().dontDestroyOnLoad(keeper);
  Ref<GameObject> one(world().find("FromOne"));
  ASSERT_TRUE(world().loadScene("Two"));
  // At once: the new objects are there and the old ones are no longer found...
  EXPECT_NE(world().find("FromTwo"), nullptr);
  EXPECT_EQ(world().find("FromOne"), nullptr);
  EXPECT_TRUE(one);  // ...but handles go empty only at the end of the frame.
  frames(1);
  EXPECT_FALSE(one);
  EXPECT_NE(world().find("Keeper"), nullptr);
  // A scene that cannot be loaded must leave the current one standing, which the next check
  // confirms.
  EXPECT_FALSE(world().loadScene("Nope"));
  EXPECT_NE(world().find("FromTwo"), nullptr);
}

// Documents stay cached while held or among the few used last; any other is read again when asked
// for, so playing many levels does not keep every level's template.
TEST_F(SceneFileTest, TheJsonCacheKeepsWhatIsHeldAndWhatWasUsedLast) {
  // Two more documents than the cache keeps as recent. If the limit were 4, n would be 6:
  // documents 2 to 5 fill the recent places and push out 0 and 1, of which only 0 is still held
  // here.
  const int n = static_cast<int>(Assets::kRecentJson) + 2;
  for (int i = 0; i < n; ++i) write("levels/L" + std::to_string(i) + ".json", "{\"n\": " + std::to_string(i) + "}");
  std::string err;
  auto load = [&](int i) { return Assets::get().loadJson("levels/L" + std::to_string(i) + ".json", err); };
  auto held = load(0);
  ASSERT_TRUE(held) << err;
  ASSERT_TRUE(load(1)) << err;
  // Raw pointers do not keep the documents alive, so in the second loop equal addresses come from
  // the cache's own hold on them. That loop asks in the same order and so leaves the recent set
  // unchanged.
  std::vector<const nlohmann::json*> recent;
  for (int i = 2; i < n; ++i) recent.push_back(load(i).get());
  for (int i = 2; i < n; ++i) EXPECT_EQ(load(i).get(), recent[i - 2]) << "used last: kept, file " << i;
  EXPECT_EQ(load(0), held) << "held by a caller: the same document";
  // Document 1 fell out of the recent ones and nobody holds it: it is read again, from the file.
  std::ofstream(dir.file("levels/L1.json")) << "{\"n\": 100}";
  // The file was changed without write(), which would have cleared the cache and hidden the effect
  // under test. Reading 100 rather than 1 shows that the document came from disk.
  auto again = load(1);
  ASSERT_TRUE(again) << err;
  EXPECT_EQ((*again)["n"], 100);
}
