// One asynchronous dependency check of the analytics service: a continuation that a backend
// delivers at most once, from whatever thread it likes.
//
// The asker keeps the shared check and cancels it before it goes away. Once cancel() returns, the
// continuation has either finished or will never run, so the continuation may safely touch the
// asker. The continuation runs under the check's own lock: it must not call cancel() itself.
#pragma once
#include <functional>
#include <mutex>

namespace game {

// Status codes of a dependency check: 0 means available; any other value names a reason.
inline constexpr int kDependencyAvailable = 0;
inline constexpr int kDependencyUnavailableOther = 7;

class DependencyCheck {
 public:
  using Continuation = std::function<void(int status)>;

  explicit DependencyCheck(Continuation done);

  // Runs the continuation with `status` unless cancelled or already delivered. Any thread.
  void deliver(int status);
  // Drops the continuation; waits for a delivery that is running right now. Any thread.
  void cancel();
  // True once delivered or cancelled.
  bool finished() const;

 private:
  mutable std::mutex mutex_;
  Continuation done_;
  bool finished_ = false;
};

}  // namespace game
