/*
 * Turns analytics calls into lines of the shared log and answers dependency checks from
 * short-lived worker threads. The logging calls append on the caller's thread, while a check
 * starts a worker that sleeps on wake_ until checkDelay has passed or stopping_ is set. Finished
 * workers are joined by the next check or by the destructor; workers_ is used without the mutex
 * and belongs to the main thread.
 */
#include "game/services/local_analytics_service.h"

#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "game/services/test_worker_delay.h"

namespace game {

namespace {
constexpr const char* kSdk = "analytics";
}

LocalAnalyticsService::LocalAnalyticsService(std::shared_ptr<LocalAnalyticsLog> log, LocalAnalyticsOptions options)
    : log_(std::move(log)), options_(options) {}

LocalAnalyticsService::~LocalAnalyticsService() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex so a worker between testing stopping_ and going to sleep cannot miss the
    // notification and wait out its full delay.
    stopping_ = true;
  }
  wake_.notify_all();
  for (Worker& w : workers_)
    if (w.thread.joinable()) w.thread.join();
}

void LocalAnalyticsService::checkDependencies(std::shared_ptr<DependencyCheck> check) {
  if (!check) return;
#ifdef __EMSCRIPTEN__
  // The web build has no threads: the answer comes at once, on the main thread.
  check->deliver(options_.checkStatus);
  return;
#endif
  reapFinishedWorkers();
  auto done = std::make_shared<std::atomic<bool>>(false);
  // The answer flips what the main thread reads: a headless frame waits for it (see expectResult).
  engine::Scheduler::ExpectedResult expected;
  if (engine::World* world = engine::World::active()) expected = world->scheduler().expectResult();
  try {
    std::thread t([this, check, done, expected]() mutable {
      takeTestWorkerDelay();
      bool stopped;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // Gives the predicate's value: true when stopping, false once the delay has passed, so a
        // spurious wake does not end the wait.
        stopped = wake_.wait_for(lock, options_.checkDelay, [this] { return stopping_; });
      }
      if (!stopped) check->deliver(options_.checkStatus);
      // Released only after the answer is delivered, or a waiting frame could start without it.
      expected.reset();
      // Stored last, so joining a worker marked done barely blocks.
      done->store(true);
    });
    workers_.push_back({std::move(t), std::move(done)});
  } catch (const std::system_error& e) {
    // No thread to spare: answer at once rather than never.
    engine::log::error("analytics: cannot start the dependency check thread: {}", e.what());
    check->deliver(options_.checkStatus);
  }
}

void LocalAnalyticsService::reapFinishedWorkers() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->done->load()) {
      if (it->thread.joinable()) it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

void LocalAnalyticsService::setUserId(const std::string& id) {
  log_->append(kSdk, "user_id", "user_id", {{"id", id}});
}

void LocalAnalyticsService::logEvent(const std::string& name) {
  log_->append(kSdk, "event", name, LocalAnalyticsLog::Params::object());
}

void LocalAnalyticsService::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
  LocalAnalyticsLog::Params obj = LocalAnalyticsLog::Params::object();
  for (const AnalyticsParameter& p : params) {
    // A repeated name overwrites the earlier value, so the log holds the last one sent.
    if (const auto* text = std::get_if<std::string>(&p.value)) obj[p.name] = *text;
    else obj[p.name] = std::get<double>(p.value);
  }
  log_->append(kSdk, "event", name, std::move(obj));
}

void LocalAnalyticsService::setUserProperty(const std::string& name, const std::string& value) {
  log_->append(kSdk, "user_property", name, {{"value", value}});
}

}  // namespace game
