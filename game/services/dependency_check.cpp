#include "game/services/dependency_check.h"

#include <utility>

namespace game {

DependencyCheck::DependencyCheck(Continuation done) : done_(std::move(done)) {}

void DependencyCheck::deliver(int status) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (finished_) return;
  finished_ = true;
  Continuation done = std::move(done_);
  done_ = nullptr;
  // Held across the call on purpose: cancel() must not return while the continuation still runs.
  if (done) done(status);
}

void DependencyCheck::cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  finished_ = true;
  done_ = nullptr;
}

bool DependencyCheck::finished() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return finished_;
}

}  // namespace game
