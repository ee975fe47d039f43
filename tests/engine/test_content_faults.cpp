// Content that is wrong in ways a checker of the usual shape would not expect: each is a load error
// naming the file and the place, the process goes on, and nothing half-built stays in the world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_loader.h"
#include "engine/assets/scene_loader.h"
#include "engine/object/world.h"
#include "engine/render/texture2d.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::TempDir;

namespace {

// Starts the engine on a temporary content directory holding one 100 by 100 picture, then feeds
// scenes through the real loader. SetUp does not call the base version: it registers the component
// types, writes the picture and starts the engine with its own config, so all of these are in
// place before a test calls load().
class ContentFaultTest : public EngineTest {
 protected:
  void SetUp() override {
    engine::registerEngineComponents(engine::ComponentRegistry::global());
    std::filesystem::create_directories(dir.path() + "/scenes");
    std::filesystem::create_directories(dir.path() + "/art");
    std::ofstream(dir.file("art/dot.svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><circle cx=\"50\" cy=\"50\" r=\"40\" "
           "fill=\"#f80\"/></svg>";
    EngineConfig cfg;
    cfg.contentDir = dir.path();
    start(cfg);
  }
  // Writes scenes/<name>.json and loads it.
  LoadResult load(const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the loader opens the file.
    std::ofstream(dir.file("scenes/" + name + ".json")) << text;
    // Cases reuse one scene name with different text; emptying the cache keeps anything held from
    // an earlier case from answering for the new file.
    Assets::get().clearCache();
    return SceneLoader::loadScene(name, world());
  }
  TempDir dir;
};

}  // namespace

TEST_F(ContentFaultTest, MalformedValuesAreLoadErrorsNamingFileAndPlace) {
  struct Case {
    const char* what;
    const char* object;  // one entry of "objects"
    const char* place;   // expected in the message
  };
  // The expected places come in two notations: bad names and asset values as objects[0].name,
  // numbers out of range as /objects/0/layer. The numbers are chosen to overflow their type: 1e39
  // is above the float maximum of about 3.4e38, and 99999999999 is above 2147483647.
  const Case cases[] = {
      {"a name that is a number", R"({"name": 5})", "objects[0].name"},
      {"a name that is a list", R"({"name": ["a"]})", "objects[0].name"},
      {"an asset path that is a number",
       R"({"name": "s", "components": [{"type": "SpriteRenderer", "sprite": {"path": 5}}]})",
       "objects[0].components[0].sprite"},
      {"an asset object without a path",
       R"({"name": "s", "components": [{"type": "SpriteRenderer", "sprite": {"scale": 2}}]})",
       "objects[0].components[0].sprite"},
      {"a sorting order beyond any int", R"({"name": "s", "components": [{"type": "SpriteRenderer", "sortingOrder": 1e300}]})",
       "/objects/0/components/0/sortingOrder"},
      {"a position beyond float range", R"({"name": "s", "position": [1e39, 0]})", "/objects/0/position/0"},
      {"a huge whole number", R"({"name": "s", "layer": 99999999999})", "/objects/0/layer"},
      {"a child's bad name deep down", R"({"name": "a", "children": [{"name": "b", "children": [{"name": false}]}]})",
       "objects[0].children[0].children[0].name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case becomes the sole entry of the list, which is why the expected places start at index
    // 0.
    const std::string scene = std::string(R"({"objects": [)") + c.object + "]}";
    LoadResult r = load("Bad", scene);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("scenes/Bad.json"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.place), std::string::npos) << r.error;
    EXPECT_TRUE(r.roots.empty());
    // Several cases give their object the valid name s and fail on a later value, so finding it
    // here would mean a half-built object was left in the world.
    EXPECT_EQ(world().find("s"), nullptr);
  }
  // And the loader is fine afterwards.
  EXPECT_TRUE(load("Good", R"({"objects": [{"name": "s", "components": [{"type": "SpriteRenderer", "sprite": "art/dot.svg"}]}]})").ok());
}

TEST_F(ContentFaultTest, APictureBeyondTheTextureLimitIsRefused) {
  struct Case {
    const char* what;
    const char* sprite;
    bool refused;
  };
  const Case cases[] = {
      {"scale 50 of a 100 px picture", R"({"path": "art/dot.svg", "scale": 50})", true},  // 5000 px: refused
      {"scale 40.96: exactly the limit", R"({"path": "art/dot.svg", "scale": 40.96})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string scene =
        std::string(R"({"objects": [{"name": "s", "components": [{"type": "SpriteRenderer", "sprite": )") + c.sprite + "}]}]}";
    LoadResult r = load("Big", scene);
    // A refused picture fails the whole scene load, and the one message has to carry the refusal,
    // the limit and the scene file. The limit itself is allowed: 100 px times 40.96 is 4096.
    if (c.refused) {
      EXPECT_FALSE(r.ok());
      EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
      EXPECT_NE(r.error.find("4096"), std::string::npos) << r.error;
      EXPECT_NE(r.error.find("scenes/Big.json"), std::string::npos) << r.error;
    } else {
      EXPECT_TRUE(r.ok()) << r.error;
    }
  }
  std::string err;
  // One side over the limit is enough, as 4097 by 10 shows. 1e12 does not fit a 32-bit int, so a
  // size must be judged before it is narrowed.
  EXPECT_TRUE(Texture2D::sizeAllowed(4096, 4096, err));
  EXPECT_FALSE(Texture2D::sizeAllowed(4097, 10, err));
  EXPECT_FALSE(Texture2D::sizeAllowed(10, 1e12, err));
}
