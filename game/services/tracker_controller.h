// The analytics controller: converts typed records into events, sets user properties and sends
// milestones. One lives for the whole run (it survives scene loads); a second one removes itself.
//
// Readiness: record events and user properties are dropped until `firebaseIsReady`, which the
// analytics service's dependency check sets from its worker thread (and the remote configuration
// sets once its own check succeeds). Milestones go out at once. Main thread, except that flag.
#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/services/dependency_check.h"
#include "game/services/tracker_records.h"

namespace game {

class TrackerController : public engine::Component {
 public:
  ~TrackerController() override;

  // The live controller: while `_instance` is empty, each call looks it up among the loaded
  // scenes' objects and remembers what it finds. Null when there is none (or no engine).
  static TrackerController* Instance();

  // Converts and sends a record event; dropped while not ready.
  template <EventRecord R>
  void LogEvent(const R& record) {
    if (!firebaseIsReady.load()) return;
    propertyInfo.clear();
    record.listFields(propertyInfo);
    sendCollectedFields();
  }
  // Sets the user property of the record; dropped while not ready or when it has no value.
  void SetUserProperties(const USER_PROPERTIES& record);
  // Sends a bare event name at once, ready or not.
  void LogEventML(const std::string& name);
  // True once the dependency check has answered (or when none was asked).
  bool dependencyCheckAnswered() const { return !check_ || check_->finished(); }

  // ---- lifecycle ----
  void awake() override;      // becomes the live controller (or removes a duplicate), sets the user id
  void start() override;      // asks the analytics service for its dependency check
  void onDestroy() override;  // the pending check is cancelled: it never touches a dead controller

  static inline engine::Ref<TrackerController> _instance;
  // Written once, true, from the dependency check's worker thread; read on the main thread.
  std::atomic<bool> firebaseIsReady{false};

 private:
  void sendCollectedFields();
  void onDependencyStatus(int status);  // runs on the check's worker thread

  // Scratch, kept from event to event so a send does not build them again.
  std::vector<std::string> parameterName;
  std::vector<std::string> parameterValue;
  RecordFields propertyInfo;
  std::optional<std::string_view> stringCache;
  static constexpr std::string_view _null = "NONE";

  std::shared_ptr<DependencyCheck> check_;
};

}  // namespace game
