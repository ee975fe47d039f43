/*
 * Checks the animator from JSON text to its effect on a live world: playback timing, looping,
 * speed, transitions, events and the properties a track can write. A test usually builds a
 * controller from text, puts it on one hero object, steps the engine by whole frames and compares
 * the result with a value worked out by hand. A frame is 0.02 s, so 25 frames are 0.5 s. The last
 * two tests leave that path: one gives faulty controllers to the parser alone, the other loads
 * scene and controller files from disk with an engine of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/object/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::TempDir;

namespace {

// Records the animation events it receives, by frame.
struct AnimProbe : Component {
  std::vector<std::int64_t> pings;
  std::vector<int> added;
  // Runs parallel to `added`: Add pushes to both, so entry i of each belongs to the same call.
  std::vector<std::int64_t> addFrames;
  void Ping() { pings.push_back(Time::frameCount()); }
  void Add(int n) { added.push_back(n); addFrames.push_back(Time::frameCount()); }
};

// A refused controller is reported with the parser's message but still returned as null, because
// EXPECT_TRUE does not end the function. Text that is not JSON at all makes parse throw before
// that.
std::shared_ptr<AnimatorController> controllerFrom(const std::string& text) {
  std::string err;
  auto c = AnimatorController::fromJson(nlohmann::json::parse(text), "test.json", err);
  EXPECT_TRUE(c) << err;
  return c;
}

// One state "Move": local x goes 0 → 10 over 1 s, linear.
std::string moveController(bool loop) {
  // The text is split only to insert the loop flag as a JSON literal. The empty path makes the
  // track act on the animator's own object. At 10 units per second one frame is worth 0.2 units.
  return std::string(R"({"layers": [{"name": "Base", "default": "Move", "states": {"Move": {"clip": {
      "duration": 1.0, "loop": )") + (loop ? "true" : "false") + R"(,
      "tracks": [{"path": "", "property": "localPosition", "keys": [[0, [0, 0]], [1, [10, 0]]]}]}}}}]})";
}

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    // The registry is global and outlives a test, and some tests call SetUp again inside their
    // loops, so the probe is registered once per process. The names given here are the ones clip
    // events use.
    static bool registered = false;
    if (!registered) {
      ComponentRegistry::global().add<AnimProbe>("TestAnimProbe").method("Ping", &AnimProbe::Ping).method("Add", &AnimProbe::Add);
      registered = true;
    }
    EngineTest::SetUp();
    frames(1);  // frame 1 done: an animator made now first steps in frame 2
    // Each SetUp leaves `go` on a new object, so an Animator pointer taken before a repeated SetUp
    // must not be used after it.
    go = world().createObject("hero");
  }
  Animator* animate(const std::string& controllerText) {
    auto* a = go->addComponent<Animator>();
    a->setController(controllerFrom(controllerText));
    return a;
  }
  float x() const { return go->transform().localPosition().x; }
  GameObject* go = nullptr;
};

}  // namespace

// The expected positions build on each other: each play() sets a new starting point and the
// following frame adds 0.2.
TEST_F(AnimatorTest, PlayStartsFromTheBeginningOrTheGivenPoint) {
  Animator* a = animate(moveController(false));
  EXPECT_EQ(a->currentState(), "Move");
  frames(25);
  EXPECT_NEAR(x(), 5, 1e-3);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4);

  a->play("Move");
  // Checked before any frame runs: play() rewinds at once, even when the state is already the
  // current one.
  EXPECT_NEAR(a->normalizedTime(), 0, 1e-6);
  frames(1);
  EXPECT_NEAR(x(), 0.2f, 1e-3);

  // Starts half way, at x = 5, and one frame brings 5.2. The clip lasts 1 s, so a fraction and a
  // time in seconds would look the same here.
  a->play("Move", 0, 0.5f);
  frames(1);
  EXPECT_NEAR(x(), 5.2f, 1e-3);

  a->play("NoSuchState");  // logged; keeps playing what it played
  EXPECT_EQ(a->currentState(), "Move");
  frames(1);
  EXPECT_NEAR(x(), 5.4f, 1e-3);
}

// After 1.5 s the looping clip is half way through its second round, so x is 5, while
// normalizedTime keeps counting rounds and gives 1.5. The other clip stays at its end: x is 10,
// the time stops at 1.0 and isPlaying() turns false.
TEST_F(AnimatorTest, LoopingClipsWrapAndOthersHoldTheirLastFrame) {
  struct Case { bool loop; float x; bool playing; float normalized; };
  for (Case c : {Case{true, 5, true, 1.5f}, Case{false, 10, false, 1.0f}}) {
    // Gives each case a fresh world and hero, so the second animator does not start from the pose
    // left by the first.
    SetUp();
    Animator* a = animate(moveController(c.loop));
    frames(75);  // 1.5 s
    EXPECT_NEAR(x(), c.x, 1e-3) << "loop " << c.loop;
    EXPECT_EQ(a->isPlaying(), c.playing) << "loop " << c.loop;
    EXPECT_NEAR(a->normalizedTime(), c.normalized, 1e-4) << "loop " << c.loop;
  }
}

TEST_F(AnimatorTest, SpeedScalesTheClock) {
  Animator* a = animate(moveController(false));
  // Ten frames are 0.2 s of engine time and 0.4 s of clip time at speed 2, hence x = 4. Speed 0
  // then freezes the clip at that point without resetting it.
  a->setSpeed(2);
  frames(10);
  EXPECT_NEAR(x(), 4, 1e-3);
  a->setSpeed(0);
  frames(10);
  EXPECT_NEAR(x(), 4, 1e-3);
}

TEST_F(AnimatorTest, BoolParametersAndExitTimesSwitchStates) {
  Animator* a = animate(R"({"parameters": {"isOpen": false},
    "layers": [{"name": "Base", "default": "Idle",
      "states": {
        "Idle": {"clip": {"duration": 1, "loop": true, "tracks": [{"property": "scale", "keys": [[0, 1]]}]}},
        "Open": {"clip": {"duration": 0.5, "tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 2]]}]}},
        "Pop":  {"clip": {"duration": 0.2, "tracks": [{"property": "scale", "keys": [[0, 3]]}]}}},
      "transitions": [
        {"from": "Idle", "to": "Open", "when": {"isOpen": true}},
        {"from": "any", "to": "Idle", "when": {"isOpen": false}},
        {"from": "Pop", "to": "Idle", "exitTime": 1.0}]}]})");
  // The condition of the "any" transition holds during all ten frames. If it restarted Idle, the
  // time would stay near 0 instead of reaching 0.2.
  frames(10);
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-4);  // "any → Idle" does not restart Idle itself

  a->setBool("isOpen", true);
  EXPECT_TRUE(a->getBool("isOpen"));
  // One frame is enough to take the transition, and that frame does not advance the new clip: the
  // scale is still that of the first key.
  frames(1);
  EXPECT_EQ(a->currentState(), "Open");
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);  // the new state shows its first frame
  // 0.8 s is well past the 0.5 s clip. Open does not loop and has no exit of its own, so it holds
  // scale 2 until the parameter changes.
  frames(40);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 2);

  a->setBool("isOpen", false);
  frames(1);
  EXPECT_EQ(a->currentState(), "Idle");

  // Pop (0.2 s, not looping) leaves on its own once it reaches its end; isOpen is false, so the
  // "any" transition would take it first: open the way by setting isOpen, which Pop ignores.
  a->setBool("isOpen", true);
  frames(1);
  // The frame before this has already moved Idle to Open, since isOpen is true. play() replaces
  // that state directly, without a transition.
  a->play("Pop");
  frames(9);
  EXPECT_EQ(a->currentState(), "Pop");
  // The tenth frame reaches exitTime 1.0 and switches within the same frame. The state has to be
  // read now: isOpen is still true, so a further frame would go on from Idle to Open.
  frames(1);  // 0.2 s
  EXPECT_EQ(a->currentState(), "Idle");

  a->setBool("noSuchParameter", true);  // logged once, changes nothing
  EXPECT_FALSE(a->getBool("noSuchParameter"));
}

// Both ways of stopping an animator must behave alike: nothing is written, the clip time stands
// still, and playback goes on from the same point.
TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndResumes) {
  struct Case { const char* name; bool deactivateObject; };
  for (Case c : {Case{"component disabled", false}, Case{"object inactive", true}}) {
    SetUp();
    Animator* a = animate(moveController(true));
    frames(10);
    EXPECT_NEAR(x(), 2, 1e-3) << c.name;
    if (c.deactivateObject) go->setActive(false);
    else a->setEnabled(false);
    EXPECT_FALSE(a->isPlaying()) << c.name;
    // A value the clip cannot produce, so a write by the stopped animator would show. The exact
    // comparison below works because nothing may touch it.
    go->transform().setLocalPosition({99, 0});
    frames(20);
    EXPECT_EQ(x(), 99) << c.name << ": a disabled animator must not write";
    EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-4) << c.name;
    if (c.deactivateObject) go->setActive(true);
    else a->setEnabled(true);
    // The time goes on from 0.2 to 0.22, giving x = 2.2. The 20 frames spent disabled are not made
    // up, and the 99 is overwritten.
    frames(1);
    EXPECT_NEAR(x(), 2.2f, 1e-3) << c.name;
  }
}

TEST_F(AnimatorTest, ActiveTrackTogglesAChildAndMissingPathsAreSkipped) {
  // Track paths are chains of object names below the animated object, so these names and this
  // nesting must match "child" and "child/grand" in the clip.
  GameObject* child = world().createObject("child", go);
  GameObject* grand = world().createObject("grand", child);
  animate(R"({"layers": [{"default": "Blink", "states": {"Blink": {"clip": {"duration": 1, "tracks": [
      {"path": "nobody/here", "property": "position", "keys": [[0, [5, 5]]]},
      {"path": "child", "property": "active", "keys": [[0, true], [0.5, false], [0.8, true]]},
      {"path": "child/grand", "property": "rotation", "keys": [[0, 0], [1, 90]]}]}}}}]})");
  frames(10);
  EXPECT_TRUE(child->activeSelf());
  // An active track holds its last key instead of blending: at 0.6 s the key at 0.5 applies. The
  // rotation is blended, 0.6 of 90 degrees being 54.
  frames(20);  // 0.6 s
  EXPECT_FALSE(child->activeSelf());
  EXPECT_NEAR(grand->transform().localRotation(), 54, 1e-2);  // written under an inactive parent too
  frames(15);  // 0.9 s
  EXPECT_TRUE(child->activeSelf());
  // The track with the unknown path must not fall back to the animator's own object, which would
  // then stand at (5, 5).
  EXPECT_EQ(go->transform().position(), Vec3());
}

// An event is a time, a method name and an optional argument. Frame n ends at (n - 1) * 0.02 s of
// animation, so the recorded frame numbers show exactly which step fired each event.
TEST_F(AnimatorTest, EventsCallRegisteredMethodsOfTheObjectsComponents) {
  auto* probe = go->addComponent<AnimProbe>();
  animate(R"({"layers": [{"default": "Tick", "states": {"Tick": {"clip": {"duration": 0.5, "loop": true,
      "events": [[0, "Ping"], [0.25, "Add", 3], [0.3, "NoSuchMethod"]]}}}}]})");
  frames(50);  // through frame 51: 1.0 s of animation
  // Frame 2 steps 0 → 0.02 (the start included); 0.25 s is reached in frame 14, a loop in frame 26.
  EXPECT_EQ(probe->pings, (std::vector<std::int64_t>{2, 26, 51}));
  // The second Add is due at 0.75 s: frame 38 ends at 0.74 and frame 39 at 0.76. Its arrival also
  // shows that the unknown method at 0.3 s did not stop later events.
  EXPECT_EQ(probe->addFrames, (std::vector<std::int64_t>{14, 39}));
  EXPECT_EQ(probe->added, (std::vector<int>{3, 3}));
}

TEST_F(AnimatorTest, ColourFillAndSpriteTracksWriteSpriteRenderersAndImages) {
  auto* sr = go->addComponent<SpriteRenderer>();
  GameObject* bar = world().createObject("bar", go);
  auto* img = bar->addComponent<Image>();
  animate(R"({"layers": [{"default": "Show", "states": {"Show": {"clip": {"duration": 1, "tracks": [
      {"property": "color", "keys": [[0, "#FF000000"], [1, [0, 0, 1, 1]]]},
      {"property": "sprite", "keys": [[0, "art/ui/coin.svg"], [0.5, "art/ui/hand.svg"]]},
      {"path": "bar", "property": "fill", "keys": [[0, 0], [1, 1]]},
      {"path": "bar", "property": "color", "keys": [[0, "#00FF00FF"]]},
      {"path": "bar", "property": "sprite", "keys": [[0, "art/ui/coin.svg"]]}]}}}}]})");
  // At 0.5 s the colour lies midway between transparent red and opaque blue, so red, blue and
  // alpha are each 0.5. Tracks with a single key hold that value throughout.
  frames(25);
  EXPECT_NEAR(sr->color().r, 0.5f, 1e-3);
  EXPECT_NEAR(sr->color().b, 0.5f, 1e-3);
  EXPECT_NEAR(sr->color().a, 0.5f, 1e-3);
  EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-3);
  EXPECT_EQ(img->color(), Color(0, 1, 0, 1));
  auto coin = Assets::get().load<Sprite>("art/ui/coin.svg");
  auto hand = Assets::get().load<Sprite>("art/ui/hand.svg");
  // Needed before the comparisons: two null sprites would compare equal and hide a failed load.
  ASSERT_TRUE(coin && hand);
  EXPECT_EQ(img->sprite(), coin);
  EXPECT_EQ(sr->sprite(), hand);  // 0.5 s reached: the second key
  // Now 1.1 s in, past the end of a clip that does not loop, so the last keys must hold exactly.
  frames(30);
  EXPECT_EQ(sr->color(), Color(0, 0, 1, 1));
  EXPECT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(AnimatorTest, EnabledTrackSwitchesTheNamedComponent) {
  // Added before the renderer on purpose: the track that names no component picks by order, and
  // this makes the probe its target.
  auto* probe = go->addComponent<AnimProbe>();
  auto* sr = go->addComponent<SpriteRenderer>();
  animate(R"({"layers": [{"default": "S", "states": {"S": {"clip": {"duration": 1, "tracks": [
      {"property": "enabled", "component": "SpriteRenderer", "keys": [[0, true], [0.5, false]]},
      {"property": "enabled", "keys": [[0, false]]}]}}}}]})");
  frames(30);
  EXPECT_FALSE(sr->enabled());
  EXPECT_FALSE(probe->enabled());  // no component named: the first one that is not the animator
}

// Each text breaks one rule, and the message must contain the fragment beside it. The key at time
// 2, for example, lies outside a clip of 1 s, and "speed" is refused because its value is a
// number, not a bool.
TEST_F(AnimatorTest, BadControllersAreRefusedWithThePlaceNamed) {
  struct Case { const char* text; const char* message; };
  const Case cases[] = {
      {R"({"layers": []})", "layers"},
      {R"({"layers": [{"default": "A", "states": {"A": {"clip": {"duration": 1, "tracks": [
          {"property": "wobble", "keys": [[0, 1]]}]}}}}]})", "layers[0].states.A.clip.tracks[0].property"},
      {R"({"layers": [{"default": "A", "states": {"A": {"clip": {"duration": 1, "tracks": [
          {"property": "position", "keys": [[0, 1]]}]}}}}]})", "tracks[0].keys[0]"},
      {R"({"layers": [{"default": "A", "states": {"A": {"clip": {"duration": 1, "tracks": [
          {"property": "rotation", "keys": [[2, 1]]}]}}}}]})", "key time outside"},
      {R"({"layers": [{"default": "B", "states": {"A": {"clip": {}}}}]})", "no state \"B\""},
      {R"({"layers": [{"default": "A", "states": {"A": {"clip": {}}},
          "transitions": [{"from": "A", "to": "C", "exitTime": 1}]}]})", "transitions[0].to"},
      {R"({"layers": [{"default": "A", "states": {"A": {"clip": {}}, "B": {"clip": {}}},
          "transitions": [{"from": "A", "to": "B", "when": {"isOpen": true}}]}]})", "no parameter \"isOpen\""},
      {R"({"parameters": {"isOpen": true}, "layers": [{"default": "A", "states": {"A": {"clip": {}}, "B": {"clip": {}}},
          "transitions": [{"from": "A", "to": "B"}]}]})", "needs \"when\" or \"exitTime\""},
      {R"({"parameters": {"speed": 2}, "layers": [{"states": {"A": {"clip": {}}}}]})", "parameters.speed"},
      {R"({"layers": [{"default": "A", "states": {"A": {"clip": {"duration": 1, "events": [[0.5]]}}}}]})", "events[0]"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so a message left by an earlier case cannot satisfy this one.
    std::string err;
    auto ctrl = AnimatorController::fromJson(nlohmann::json::parse(c.text), "bad.json", err);
    EXPECT_FALSE(ctrl) << c.text;
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
    EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
  }
}

TEST(AnimatorFiles, SceneFieldsLoadTheControllerByPath) {
  TempDir dir;
  // An ofstream does not create directories, so they are made first. The stream is a temporary,
  // closed at the end of its statement, so the file is complete before anything loads it.
  auto write = [&](const std::string& rel, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir.file(rel)).parent_path());
    std::ofstream(dir.file(rel)) << text;
  };
  write("anim/slide.json", moveController(false));
  // The syntax error sits on the second line of the text, which is the line number the last check
  // looks for.
  write("anim/broken.json", "{\"layers\": [\n  {\"states\": }\n]}");
  write("scenes/Main.json", R"({"objects": [{"name": "Panel", "components": [
      {"type": "Animator", "controller": "anim/slide.json", "speed": 2}]}]})");
  write("scenes/Bad.json", R"({"objects": [{"name": "Panel", "components": [
      {"type": "Animator", "controller": "anim/broken.json"}]}]})");
  // This test does not use the fixture, so it registers the component types itself before a scene
  // names them.
  engine::registerEngineComponents(engine::ComponentRegistry::global());
  EngineConfig cfg;
  cfg.contentDir = dir.path();
  Engine eng(cfg);
  ASSERT_TRUE(eng.world().loadScene("Main"));
  GameObject* panel = eng.world().find("Panel");
  ASSERT_NE(panel, nullptr);
  auto* a = panel->getComponent<Animator>();
  ASSERT_TRUE(a && a->controller());
  EXPECT_FLOAT_EQ(a->speed(), 2);
  // Ten steps are 0.2 s, doubled by the scene's speed field to 0.4 s of clip time, so x = 4.
  for (int i = 0; i < 10; ++i) eng.step();
  EXPECT_NEAR(panel->transform().localPosition().x, 4, 1e-3);

  // The fault is in the controller, not in the scene file, so the error must name the controller
  // file and its line.
  LoadResult bad = SceneLoader::loadScene("Bad", eng.world());
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.error.find("broken.json:2:"), std::string::npos) << bad.error;
}
