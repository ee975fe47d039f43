/*
 * Suspends coroutines by recording in the promise what each waits for: a game-time or real-time
 * deadline, a frame, or a nested routine.
 */
#include "engine/time/routine.h"

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {

bool Routine::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
  Handle child = release();
  child.resume();  // a nested routine runs at once up to its first wait
  if (child.done()) {
    child.destroy();
    // False resumes the parent at once, so a child that ended without waiting, even by throwing,
    // never becomes a recorded wait.
    return false;
  }
  parent.promise().wait = RoutinePromise::Wait::Child;
  parent.promise().child = child;
  return true;
}

void RoutinePromise::unhandled_exception() {
  failed = true;
  // Rethrowing gives access to the message; swallowing it here keeps it from reaching whoever
  // resumed the coroutine.
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("routine failed: {}", e.what());
  } catch (...) {
    log::error("routine failed with an unknown exception");
  }
}

RoutinePromise::Suspend RoutinePromise::await_transform(WaitForSeconds w) {
  wait = Wait::GameTime;
  // Absolute deadline: at time 10, waiting 2 seconds stores 12.
  until = Time::time() + w.seconds;
  frame = Time::frameCount();
  return {};
}

RoutinePromise::Suspend RoutinePromise::await_transform(WaitForSecondsRealtime w) {
  wait = Wait::RealTime;
  until = Time::realtimeSinceStartup() + w.seconds;
  frame = Time::frameCount();
  return {};
}

RoutinePromise::Suspend RoutinePromise::await_transform(NextFrame) {
  wait = Wait::Frame;
  frame = Time::frameCount();
  return {};
}

}  // namespace engine
