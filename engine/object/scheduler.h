// Runs the routines and the delayed calls (invoke by method name) that are due each frame, and the
// tasks other threads post for the main thread. Each World holds one (world.scheduler()).
#pragma once
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {

class Component;

class Scheduler {
 public:
  ~Scheduler();

  RoutineHandle start(Component* owner, Routine r);
  void stop(RoutineHandle h);
  void stopAll(const Component* owner);
  bool isRunning(RoutineHandle h) const;

  void invoke(Component* owner, const std::string& method, float delay, float repeatRate);
  void cancelInvoke(const Component* owner, const std::string& method);  // empty name: all
  bool isInvoking(const Component* owner, const std::string& method) const;

  // Resumes the routines and runs the calls that are due. Called once a frame.
  void tick();

  // Queues fn to run on the main thread at the start of the next frame. Safe from any thread.
  void post(std::function<void()> fn);
  // Runs what was posted until now (the engine calls it first thing each frame).
  void runPosted();
  void clear();

  // Work on another thread whose result the main thread will use: the worker holds the returned
  // token until it has handed its result back (posted it, or set what the main thread reads), then
  // drops it. A headless run waits, in real time, for every such token before it starts a frame
  // (waitForExpectedResults), so a result always lands on the frame after its work began, however
  // loaded the machine is, and two runs of the same command repeat frame for frame. A window never
  // waits: there, results land when they come, as on a phone. Any thread may drop a token.
  using ExpectedResult = std::shared_ptr<void>;
  ExpectedResult expectResult();
  // Blocks until no token is held, or `cap` has passed (false: the run goes on without the result).
  bool waitForExpectedResults(std::chrono::milliseconds cap);
  int expectedResults() const;
  size_t routineCount() const { return routines_.size(); }

 private:
  struct RoutineEntry {
    std::uint64_t id;
    Ref<Component> owner;
    const Component* ownerRaw;
    Routine::Handle handle;
    bool dead = false;
  };
  struct CallEntry {
    Ref<Component> owner;
    const Component* ownerRaw;
    std::string method;
    double due;
    float rate;  // < 0: once
    bool dead = false;
  };
  static bool ready(Routine::Handle h);
  static void resumeInnermost(Routine::Handle h);
  void sweep();

  struct Expected {
    mutable std::mutex mutex;
    std::condition_variable kept;
    int held = 0;
  };
  std::shared_ptr<Expected> expected_ = std::make_shared<Expected>();
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<RoutineEntry> routines_;
  std::vector<CallEntry> calls_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
