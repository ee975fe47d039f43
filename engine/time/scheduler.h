// Runs the routines and the delayed calls (invoke by method name) that are due each frame.
#pragma once
#include <cstdint>
#include <memory>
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
  void clear();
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

  std::vector<RoutineEntry> routines_;
  std::vector<CallEntry> calls_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
