/*
 * Pins down the frame in which a component's coroutines and delayed calls run. The Timer component
 * pushes the current frame number into hits as its routines and Ping run; the tests step the
 * engine with frames() and compare that list with frames worked out by hand. SetUp has already
 * finished frame 1 when a test body starts, so a wait of n frames begun there ends in frame n + 1.
 */
#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Timer : Component {
  std::vector<std::int64_t> hits;  // frames at which things happened
  int calls = 0;
  Routine waitGame(float s) {
    co_await WaitForSeconds{s};
    hits.push_back(Time::frameCount());
  }
  Routine waitReal(float s) {
    co_await WaitForSecondsRealtime{s};
    hits.push_back(Time::frameCount());
  }
  Routine frameByFrame() {
    for (int i = 0; i < 3; ++i) {
      hits.push_back(Time::frameCount());
      co_await NextFrame{};
    }
  }
  Routine nested() {
    co_await waitGame(0.1f);
    // The minus sign tells the parent's own step from the one waitGame records, so the list shows
    // both the order and the frame of each.
    hits.push_back(-Time::frameCount());
  }
  void Ping() { ++calls; hits.push_back(Time::frameCount()); }
};

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    static bool registered = false;
    // The component registry is global while SetUp runs for each test, so the static flag lets
    // Timer be registered just once per process.
    if (!registered) {
      ComponentRegistry::global().add<Timer>("TestTimer").method("Ping", &Timer::Ping);
      registered = true;
    }
    EngineTest::SetUp();
    frames(1);  // frame 1 done, game time 0.02
    timer = world().createObject("t")->addComponent<Timer>();
  }
  Timer* timer = nullptr;
};

}  // namespace

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScale) {
  struct Case { float scale; float seconds; std::int64_t frame; };
  // Started in frame 1 at 0.02 s; 50 fps frames of 0.02 s real time.
  for (Case c : {Case{1.0f, 1.0f, 51}, Case{0.5f, 1.0f, 101}, Case{1.0f, 0.0f, 2}, Case{2.0f, 0.5f, 14}}) {
    // Each case needs a fresh timer and a clock back at frame 1. At scale 2 a frame adds 0.04 s,
    // so 0.5 s takes 12.5 frames, rounded up to 13, and ends in frame 14; a wait of zero still
    // lasts until frame 2.
    SetUp();
    Time::setTimeScale(c.scale);
    timer->startRoutine(timer->waitGame(c.seconds));
    frames(120);
    ASSERT_EQ(timer->hits.size(), 1u) << "scale " << c.scale;
    EXPECT_EQ(timer->hits[0], c.frame) << "scale " << c.scale << " wait " << c.seconds;
  }
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTimeScale) {
  Time::setTimeScale(0.25f);
  timer->startRoutine(timer->waitReal(1.0f));
  // Were the wait scaled by 0.25 it would need 200 frames, so 60 are enough to tell the two clocks
  // apart.
  frames(60);
  ASSERT_EQ(timer->hits.size(), 1u);
  EXPECT_EQ(timer->hits[0], 51);
}

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenOncePerFrame) {
  timer->startRoutine(timer->frameByFrame());
  EXPECT_EQ(timer->hits, (std::vector<std::int64_t>{1}));
  // The third NextFrame resumes in frame 4, where the loop ends without another hit.
  frames(3);
  EXPECT_EQ(timer->hits, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, NestedRoutineCompletesBeforeParentGoesOn) {
  timer->startRoutine(timer->nested());
  frames(10);
  EXPECT_EQ(timer->hits, (std::vector<std::int64_t>{6, -6}));
}

TEST_F(RoutineTest, StoppedByHandleByDestructionAndByDeactivation) {
  RoutineHandle h = timer->startRoutine(timer->waitGame(0.1f));
  EXPECT_TRUE(eng->scheduler().isRunning(h));
  timer->stopRoutine(h);
  frames(10);
  EXPECT_TRUE(timer->hits.empty());

  timer->startRoutine(timer->waitGame(0.1f));
  // No frame passes between the two calls: switching off alone ends the routine, and switching on
  // again does not revive it.
  timer->gameObject()->setActive(false);
  timer->gameObject()->setActive(true);
  frames(10);
  EXPECT_TRUE(timer->hits.empty());

  timer->startRoutine(timer->waitGame(0.1f));
  world().destroy(timer->gameObject());
  frames(10);
  EXPECT_EQ(eng->scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsByName) {
  timer->invoke("Ping", 0.1f);
  EXPECT_TRUE(timer->isInvoking("Ping"));
  frames(10);
  EXPECT_EQ(timer->hits, (std::vector<std::int64_t>{6}));
  EXPECT_FALSE(timer->isInvoking("Ping"));

  timer->hits.clear();
  timer->invokeRepeating("Ping", 0.1f, 0.2f);
  frames(26);  // set at 0.22 s: due at 0.32, 0.52, 0.72 s = frames 16, 26, 36
  EXPECT_EQ(timer->hits, (std::vector<std::int64_t>{16, 26, 36}));
  timer->cancelInvoke("Ping");
  frames(20);
  // One call from invoke and three from invokeRepeating; calls is not cleared with hits. Without
  // the cancel, frames 46 and 56 would have added two more.
  EXPECT_EQ(timer->calls, 4);
}

TEST_F(RoutineTest, DelayedCallEndsWithItsComponent) {
  timer->invoke("Ping", 0.1f);
  // Only the component goes, so afterwards the test looks at object "t" through the world and
  // leaves the timer pointer alone. The ten frames run past frame 6, when Ping was due.
  world().destroy(timer);
  frames(10);
  EXPECT_TRUE(world().find("t")->components().empty());
}
