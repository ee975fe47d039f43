/*
 * Advances coroutines and delayed method calls once per tick, runs tasks posted by other threads,
 * and counts results still expected from workers. stop, stopAll, cancelInvoke and tick only flag
 * entries as dead, and sweep frees them at the end of the tick, so a routine can stop itself
 * without destroying the frame it is running on. Each entry holds a Ref to tell whether its owner
 * lives and a raw pointer used just for comparison. The mutexes cover posted tasks and the
 * expected count; routines_ and calls_ have no lock and must stay on one thread.
 */
#include "engine/object/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/object/component.h"
#include "engine/time/time.h"

namespace engine {

namespace {
constexpr double kEps = 1e-7;  // absorbs rounding of the accumulated clock
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  for (auto& r : routines_) if (r.handle) r.handle.destroy();
  routines_.clear();
  calls_.clear();
}

RoutineHandle Scheduler::start(Component* owner, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return {};
  // The first stretch runs inside this call, up to the first suspension. A routine that finishes
  // there gets no entry and a default handle.
  h.resume();
  if (h.done()) {
    h.destroy();
    return {};
  }
  std::uint64_t id = nextId_++;
  routines_.push_back({id, Ref<Component>(owner), owner, h});
  return {id};
}

void Scheduler::stop(RoutineHandle h) {
  for (auto& r : routines_) if (r.id == h.id) r.dead = true;
}

void Scheduler::stopAll(const Component* owner) {
  for (auto& r : routines_) if (r.ownerRaw == owner) r.dead = true;
}

bool Scheduler::isRunning(RoutineHandle h) const {
  for (auto& r : routines_) if (r.id == h.id && !r.dead) return true;
  return false;
}

bool Scheduler::ready(Routine::Handle h) {
  auto& p = h.promise();
  switch (p.wait) {
    case RoutinePromise::Wait::None: return true;
    case RoutinePromise::Wait::Frame: return Time::frameCount() > p.frame;
    case RoutinePromise::Wait::GameTime: return Time::frameCount() > p.frame && Time::time() + kEps >= p.until;
    case RoutinePromise::Wait::RealTime: return Time::frameCount() > p.frame && Time::realtimeSinceStartup() + kEps >= p.until;
    // The check descends through nested children, so the wait of the deepest unfinished routine
    // decides for the whole chain.
    case RoutinePromise::Wait::Child: return p.child.done() || ready(p.child);
  }
  return true;
}

// If A waits on B and B on C, only C is resumed. When C finishes, B continues in the same tick,
// and A too if B then finishes, so returning from a child costs no extra frame.
void Scheduler::resumeInnermost(Routine::Handle h) {
  auto& p = h.promise();
  if (p.wait == RoutinePromise::Wait::Child && p.child) {
    if (!p.child.done()) resumeInnermost(p.child);
    if (!p.child.done()) return;
    p.child.destroy();
    p.child = {};
  }
  // Clears the old wait, so a suspension that sets no new one is ready on the next tick.
  p.wait = RoutinePromise::Wait::None;
  h.resume();
}

void Scheduler::tick() {
  // Entries added while running wait for the next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].dead) continue;
    Component* owner = routines_[i].owner.get();
    if (!owner) { routines_[i].dead = true; continue; }
    // The handle is copied because the resumed routine may start others and make routines_
    // reallocate.
    Routine::Handle h = routines_[i].handle;
    if (!ready(h)) continue;
    resumeInnermost(h);
    if (h.done()) routines_[i].dead = true;
  }
  // Counted after the routines ran, so a zero-delay call made by one of them runs in this tick,
  // while one made by an invoked method waits for the next.
  const size_t m = calls_.size();
  for (size_t i = 0; i < m; ++i) {
    if (calls_[i].dead) continue;
    Component* owner = calls_[i].owner.get();
    if (!owner) { calls_[i].dead = true; continue; }
    if (Time::time() + kEps < calls_[i].due) continue;
    std::string method = calls_[i].method;
    // The next time counts from the due time, not from now: due 2.0 with rate 0.5 gives 2.5 even
    // when this tick is late. A rate of 0 becomes 0.0001, so the call runs once per tick.
    if (calls_[i].rate >= 0) calls_[i].due += std::max(calls_[i].rate, 0.0001f);
    else calls_[i].dead = true;
    const ComponentType* type = owner->componentType();
    if (!type || !type->callMethod(*owner, method))
      log::error("Trying to invoke {}.{}, which is not a registered method", owner->typeName(), method);
  }
  sweep();
}

void Scheduler::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Scheduler::runPosted() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    // The lock covers just the swap, so a running task may post again without deadlock; its new
    // task waits for the next runPosted.
    tasks.swap(posted_);
  }
  for (auto& fn : tasks) fn();
}

// The returned pointer owns no object: its deleter is what lowers the count, once the last copy is
// dropped.
Scheduler::ExpectedResult Scheduler::expectResult() {
  std::shared_ptr<Expected> e = expected_;
  {
    std::lock_guard<std::mutex> lock(e->mutex);
    ++e->held;
  }
  // The token keeps the count alive, so a worker that outlives the scheduler drops it safely.
  return ExpectedResult(static_cast<void*>(e.get()), [e](void*) {
    {
      std::lock_guard<std::mutex> lock(e->mutex);
      --e->held;
    }
    e->kept.notify_all();
  });
}

bool Scheduler::waitForExpectedResults(std::chrono::milliseconds cap) {
  std::unique_lock<std::mutex> lock(expected_->mutex);
  // The predicate is tested before sleeping and after each wakeup, so this returns true at once
  // when nothing is held.
  return expected_->kept.wait_for(lock, cap, [this] { return expected_->held == 0; });
}

int Scheduler::expectedResults() const {
  std::lock_guard<std::mutex> lock(expected_->mutex);
  return expected_->held;
}

void Scheduler::sweep() {
  for (auto& r : routines_) if (r.dead && r.handle) { r.handle.destroy(); r.handle = {}; }
  std::erase_if(routines_, [](const RoutineEntry& r) { return r.dead; });
  std::erase_if(calls_, [](const CallEntry& c) { return c.dead; });
}

void Scheduler::invoke(Component* owner, const std::string& method, float delay, float repeatRate) {
  calls_.push_back({Ref<Component>(owner), owner, method, Time::time() + std::max(delay, 0.0f), repeatRate});
}

void Scheduler::cancelInvoke(const Component* owner, const std::string& method) {
  for (auto& c : calls_) if (c.ownerRaw == owner && (method.empty() || c.method == method)) c.dead = true;
}

bool Scheduler::isInvoking(const Component* owner, const std::string& method) const {
  for (auto& c : calls_) if (!c.dead && c.ownerRaw == owner && (method.empty() || c.method == method)) return true;
  return false;
}

}  // namespace engine
