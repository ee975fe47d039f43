// Timed routines as C++20 coroutines.
//
//   Routine Blink(Component* self) { for (;;) { ...; co_await WaitForSeconds{0.5f}; } }
//   handle = startRoutine(Blink(this));
//
// A routine runs at once up to its first wait, then resumes after the frame's per-frame steps
// once its wait is over. Every wait lasts at least until the next frame. A routine belongs to the
// component that started it and ends with it (destroyed, or its object deactivated).
// Awaitables: WaitForSeconds (game time, scaled), WaitForSecondsRealtime, NextFrame, and another
// Routine (runs it to completion, like a nested call).
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct RoutinePromise;

class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept { if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); } return *this; }
  ~Routine() { reset(); }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !h_; }
  bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
  void await_resume() const noexcept {}

 private:
  void reset() { if (h_) { h_.destroy(); h_ = {}; } }
  Handle h_;
};

struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct NextFrame {};

struct RoutinePromise {
  enum class Wait { None, GameTime, RealTime, Frame, Child };
  Wait wait = Wait::None;
  double until = 0;
  std::int64_t frame = 0;  // frame in which the wait began
  std::coroutine_handle<RoutinePromise> child;
  bool failed = false;

  Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  struct Suspend {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  Suspend await_transform(WaitForSeconds w);
  Suspend await_transform(WaitForSecondsRealtime w);
  Suspend await_transform(NextFrame);
  Routine&& await_transform(Routine&& r) { return std::move(r); }
  Routine& await_transform(Routine& r) { return r; }
};

// Identifies a started routine; stopRoutine with it ends that routine.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
