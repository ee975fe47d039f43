// Headless frames wait for the worker results under way, so a result lands on the frame after its
// work began whatever the worker's real timing; a window does not wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/object/world.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Starts a worker that posts the frame it was started on after `delay` of real time.
std::thread startWorker(World& world, std::chrono::milliseconds delay, std::atomic<std::int64_t>& landedOn) {
  Scheduler::ExpectedResult expected = world.scheduler().expectResult();
  return std::thread([&world, delay, &landedOn, expected]() mutable {
    std::this_thread::sleep_for(delay);
    world.scheduler().post([&landedOn] { landedOn = Time::frameCount(); });
    expected.reset();
  });
}

}  // namespace

using HeadlessWorkerTest = EngineTest;

TEST_F(HeadlessWorkerTest, AResultLandsOnTheNextFrameHoweverLateTheWorkerIs) {
  for (int ms : {0, 5, 120}) {
    frames(3);
    std::int64_t startedOn = Time::frameCount();
    std::atomic<std::int64_t> landedOn{-1};
    std::thread t = startWorker(world(), std::chrono::milliseconds(ms), landedOn);
    frames(1);
    EXPECT_EQ(landedOn.load(), startedOn + 1) << ms << " ms";
    EXPECT_EQ(world().scheduler().expectedResults(), 0);
    t.join();
  }
}

TEST_F(HeadlessWorkerTest, ATokenDroppedWithoutAResultOrAfterTheSchedulerIsGoneIsSafe) {
  // Dropped without posting (a cancelled fetch): the frame goes on.
  { Scheduler::ExpectedResult unused = world().scheduler().expectResult(); }
  EXPECT_EQ(world().scheduler().expectedResults(), 0);
  frames(1);
  // A worker that outlives its engine drops its token into a count that is still there.
  Scheduler::ExpectedResult late = world().scheduler().expectResult();
  eng.reset();
  late.reset();
  SUCCEED();
}

TEST(SchedulerExpectedResults, WaitGivesUpAfterItsCapAndReportsIt) {
  Scheduler s;
  Scheduler::ExpectedResult held = s.expectResult();
  EXPECT_FALSE(s.waitForExpectedResults(std::chrono::milliseconds(10)));
  EXPECT_EQ(s.expectedResults(), 1);
  std::thread t([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    held.reset();
  });
  EXPECT_TRUE(s.waitForExpectedResults(std::chrono::seconds(5)));
  t.join();
  EXPECT_EQ(s.expectedResults(), 0);
}
