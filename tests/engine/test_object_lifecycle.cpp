/*
 * Pins down when component callbacks run and when objects really go away, by having a Probe
 * component write each callback to a shared log that the tests compare as an exact sequence.
 * Adding a component, changing active state and stepping frames all append to that log, so tests
 * clear it between stages to look at one stage alone. Destruction has two steps, a mark at
 * destroy() and the removal at the end of the frame, and the later tests on references and
 * singletons depend on that gap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/singleton.h"
#include "engine/object/world.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Global, so it outlives each test and its engine; SetUp empties it after the base has started,
// which also drops anything logged until then.
std::vector<std::string> gLog;

struct Probe : Component {
  std::string id = "p";
  void awake() override { gLog.push_back(id + ".awake"); }
  void onEnable() override { gLog.push_back(id + ".enable"); }
  void start() override { gLog.push_back(id + ".start"); }
  void update() override { gLog.push_back(id + ".update"); }
  void fixedUpdate() override { gLog.push_back(id + ".fixed"); }
  void onDisable() override { gLog.push_back(id + ".disable"); }
  void onDestroy() override { gLog.push_back(id + ".destroy"); }
  void onApplicationPause(bool p) override { gLog.push_back(id + (p ? ".pause" : ".resume")); }
  void onApplicationQuit() override { gLog.push_back(id + ".quit"); }
};

struct Controller : Singleton<Controller> {};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog.clear();
  }
};

}  // namespace

TEST_F(LifecycleTest, OrderFromCreationToDestruction) {
  GameObject* go = world().createObject("a");
  go->addComponent<Probe>();
  // awake and enable run inside addComponent itself, while start waits for the next frame.
  EXPECT_EQ(gLog, (std::vector<std::string>{"p.awake", "p.enable"}));
  gLog.clear();
  frames(1);
  // start runs before the first per-frame step; fixed steps follow the per-frame step.
  EXPECT_EQ(gLog, (std::vector<std::string>{"p.start", "p.update", "p.fixed"}));
  gLog.clear();
  eng->setPaused(true);
  eng->setPaused(false);
  world().destroy(go);
  EXPECT_EQ(gLog, (std::vector<std::string>{"p.pause", "p.resume"}));
  frames(1);  // an object on its way out gets no more steps
  EXPECT_EQ(gLog, (std::vector<std::string>{"p.pause", "p.resume", "p.disable", "p.destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
  GameObject* parent = world().createObject("parent");
  // The parent is switched off before the child exists, so the Probe is added under an inactive
  // parent and not even awake may run yet.
  parent->setActive(false);
  GameObject* child = world().createObject("child", parent);
  child->addComponent<Probe>();
  frames(2);
  EXPECT_TRUE(gLog.empty());
  parent->setActive(true);
  frames(1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"p.awake", "p.enable", "p.start", "p.update", "p.fixed"}));
  gLog.clear();
  parent->setActive(false);
  EXPECT_EQ(gLog, (std::vector<std::string>{"p.disable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by its parent; only the combined state in the hierarchy
  // turns false.
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStepsButAwake) {
  GameObject* go = world().createObject("a");
  auto* p = go->addComponent<Probe>();
  // awake and enable have already run by now. Clearing the log after this leaves the later enable
  // and the first start to be seen, with no second awake.
  p->setEnabled(false);
  gLog.clear();
  frames(2);
  EXPECT_TRUE(gLog.empty());
  p->setEnabled(true);
  frames(1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"p.enable", "p.start", "p.update", "p.fixed"}));
}

TEST_F(LifecycleTest, DestructionCompletesAtEndOfFrame) {
  GameObject* go = world().createObject("a");
  GameObject* child = world().createObject("b", go);
  // A Ref tests false once its object is gone, which a raw pointer cannot tell. Only the parent is
  // destroyed below, so childRef and probe show that the child and its components go with it.
  Ref<GameObject> ref(go), childRef(child);
  Ref<Probe> probe(child->addComponent<Probe>());
  world().destroy(go);
  // Still there for the rest of the frame, flagged as on its way out.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(probe);
  EXPECT_TRUE(go->isPendingDestroy());
  // Called directly rather than through frames(), so the removal is seen apart from any update
  // step.
  world().endOfFrame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probe);
  EXPECT_EQ(world().find("a"), nullptr);
}

TEST_F(LifecycleTest, QuitReachesEveryComponent) {
  // The id is set after addComponent returns, so awake and enable were logged under the default
  // "p"; the clear below drops them.
  world().createObject("a")->addComponent<Probe>()->id = "a";
  GameObject* keep = world().createObject("b");
  keep->addComponent<Probe>()->id = "b";
  // Puts b among the objects kept across scene loads, to show that quit reaches those as well as
  // the ordinary ones.
  world().dontDestroyOnLoad(keep);
  gLog.clear();
  eng->quit();
  eng->quit();  // the quit path runs once
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.quit", "b.quit"}));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactive) {
  GameObject* off = world().createObject("off");
  off->addComponent<Probe>()->id = "off";
  off->setActive(false);
  EXPECT_EQ(world().findObjectOfType<Probe>(), nullptr);
  GameObject* on = world().createObject("on");
  auto* p = on->addComponent<Probe>();
  // The inactive Probe was made first, so a search that ignored active state could return that one
  // instead.
  EXPECT_EQ(world().findObjectOfType<Probe>(), p);
}

TEST_F(LifecycleTest, SingletonFindsCreatesAndReplacesAtEndOfFrame) {
  // No instance in the scene: one is made, named after the type, kept across scene loads.
  Controller* made = Controller::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "Controller (Singleton)");
  EXPECT_EQ(made->gameObject()->scene(), &world().persistentScene());
  EXPECT_EQ(Controller::Instance(), made);

  // Destroyed: still returned for the rest of that frame, replaced after the end of frame.
  GameObject* other = world().createObject("other");
  // A second instance does not take over while the first still exists, even when the first is
  // marked for destruction. After the end of the frame Instance() picks up this one instead of
  // making a new object.
  auto* second = other->addComponent<Controller>();
  world().destroy(made->gameObject());
  EXPECT_EQ(Controller::Instance(), made);
  world().endOfFrame();
  EXPECT_EQ(Controller::Instance(), second);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPosition) {
  GameObject* a = world().createObject("a");
  a->transform().setLocalPosition({2, 0, 0});
  a->transform().setLocalRotation(90);
  a->transform().setLocalScale({2, 2, 1});
  GameObject* b = world().createObject("b");
  b->transform().setLocalPosition({2, 2, 0});
  // Seen from a at (2, 0), b at (2, 2) is offset by (0, 2); that offset must be turned into a's
  // rotated and doubled space for b to stay where it is.
  b->setParent(a);
  Vec3 p = b->transform().position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  // local = inverse(parent) * world: rotate (0, 2) by -90 and halve → (1, 0)
  EXPECT_NEAR(b->transform().localPosition().x, 1, 1e-5);
  EXPECT_NEAR(b->transform().localPosition().y, 0, 1e-5);
  EXPECT_EQ(a->findChild("b"), b);
}
