// Per-frame steps run by their type's update order, then in hierarchy order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/assets/component_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace engine;

// Log shared by the steppers and the tests: a start is written as "start name", an update as the
// bare name, so one list shows both phases in the order they ran.
std::vector<std::string> trace;

class Stepper : public Component {
 public:
  void start() override { trace.push_back("start " + gameObject()->name()); }
  void update() override { trace.push_back(gameObject()->name()); }
};
// Empty subclasses are enough, because the update order belongs to the registered type and not to
// the instance.
class EarlyStepper : public Stepper {};
class LateStepper : public Stepper {};

class UpdateOrderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    static bool registered = false;
    // The registry is global while SetUp runs before every test, so the static flag keeps the
    // registration to once per process.
    if (!registered) {
      auto& reg = ComponentRegistry::global();
      reg.add<Stepper>("OrderTestStepper");
      reg.add<EarlyStepper>("OrderTestEarly").order(-10);
      reg.add<LateStepper>("OrderTestLate").order(5);
      registered = true;
    }
    EngineTest::SetUp();
    trace.clear();
  }
};

TEST_F(UpdateOrderTest, StepsRunByTypeOrderThenHierarchy) {
  // Hierarchy order: late, plain1 (with an early child), early, plain2.
  world().createObject("late")->addComponent<LateStepper>();
  GameObject* plain1 = world().createObject("plain1");
  plain1->addComponent<Stepper>();
  world().createObject("earlyChild", plain1)->addComponent<EarlyStepper>();
  world().createObject("early")->addComponent<EarlyStepper>();
  world().createObject("plain2")->addComponent<Stepper>();
  frames(1);
  // The orders are -10, 0 and 5, and ties follow the hierarchy: earlyChild precedes early because
  // its parent plain1 was created before early. Starts are sorted the same way and all come before
  // the first update.
  const std::vector<std::string> expected = {
      "start earlyChild", "start early", "start plain1", "start plain2", "start late",
      "earlyChild",       "early",       "plain1",       "plain2",       "late"};
  EXPECT_EQ(trace, expected);
}

TEST_F(UpdateOrderTest, UnregisteredTypesStepAtOrderZero) {
  // Never added to the registry, so it steps at 0: after early's -10 and before late's 5, though
  // its object was created first.
  class Unregistered : public Stepper {};
  world().createObject("unregistered")->addComponent<Unregistered>();
  world().createObject("early")->addComponent<EarlyStepper>();
  world().createObject("late")->addComponent<LateStepper>();
  frames(1);
  trace.erase(trace.begin(), trace.begin() + 3);  // the starts
  EXPECT_EQ(trace, (std::vector<std::string>{"early", "unregistered", "late"}));
}

TEST_F(UpdateOrderTest, ComponentsKnowTheirRegisteredTypeWithoutTheRegistry) {
  auto* early = world().createObject("early")->addComponent<EarlyStepper>();
  ASSERT_NE(early->componentType(), nullptr);
  EXPECT_EQ(early->typeName(), "OrderTestEarly");
  EXPECT_EQ(early->componentType()->updateOrder(), -10);
  auto made = ComponentRegistry::global().create("OrderTestLate");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->typeName(), "OrderTestLate");
  // With no registered type to point to, componentType() is null and typeName() falls back to the
  // class's own name.
  class Unregistered : public Component {};
  auto* plain = world().createObject("plain")->addComponent<Unregistered>();
  EXPECT_EQ(plain->componentType(), nullptr);
  EXPECT_EQ(plain->typeName(), "Unregistered");
}

}  // namespace
