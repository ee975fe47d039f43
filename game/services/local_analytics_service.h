// The analytics backend that ships with the game: every call becomes a line of the local
// analytics log (sdk "analytics"). The dependency check answers from a worker thread after a
// short moment, as a real service would answer from its own thread.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "game/services/analytics_service.h"
#include "game/services/local_analytics_log.h"

namespace game {

struct LocalAnalyticsOptions {
  std::chrono::milliseconds checkDelay{5};  // how long the dependency check takes (a short moment, well inside the boot splash)
  int checkStatus = kDependencyAvailable;    // what it reports
};

class LocalAnalyticsService final : public AnalyticsService {
 public:
  // `log` is shared with the social backend; it must not be null.
  explicit LocalAnalyticsService(std::shared_ptr<LocalAnalyticsLog> log, LocalAnalyticsOptions options = {});
  // Stops the workers and joins them; checks still waiting are never delivered.
  ~LocalAnalyticsService() override;

  void checkDependencies(std::shared_ptr<DependencyCheck> check) override;
  void setUserId(const std::string& id) override;                       // kind "user_id", params {"id"}
  void logEvent(const std::string& name) override;                      // kind "event", params {}
  void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;
  void setUserProperty(const std::string& name, const std::string& value) override;  // params {"value"}

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void reapFinishedWorkers();  // main thread

  std::shared_ptr<LocalAnalyticsLog> log_;
  LocalAnalyticsOptions options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::vector<Worker> workers_;
};

}  // namespace game
