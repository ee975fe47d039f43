/*
 * Turns a record's field list into one analytics event and manages the single live controller
 * behind it. awake() claims _instance, start() asks for the dependency check, and a good answer
 * raises firebaseIsReady, which gates records and user properties. Record sends share the scratch
 * vectors, so these are cleared each time.
 */
#include "game/services/tracker_controller.h"

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "game/services/services.h"

namespace game {

namespace {
constexpr std::size_t kScratchCapacity = 8;  // the largest record has five fields
}

TrackerController::~TrackerController() {
  if (check_) check_->cancel();
}

TrackerController* TrackerController::Instance() {
  if (!_instance) {
    if (engine::World* world = engine::World::active()) _instance = world->findObjectOfType<TrackerController>();
  }
  return _instance.get();
}

void TrackerController::awake() {
  TrackerController* live = _instance.get();
  // A holder already marked for destruction does not count, so a new controller can take over from
  // it.
  if (live && live != this && !live->isPendingDestroy()) {
    world().destroy(gameObject());
    return;
  }
  _instance = this;
  parameterName.reserve(kScratchCapacity);
  parameterValue.reserve(kScratchCapacity);
  propertyInfo.reserve(kScratchCapacity);
  Services::analytics().setUserId(Services::deviceUniqueIdentifier());
  world().dontDestroyOnLoad(gameObject());
}

void TrackerController::start() {
  // A duplicate removed in awake() must not ask for a check of its own.
  if (isPendingDestroy()) return;
  check_ = std::make_shared<DependencyCheck>([this](int status) { onDependencyStatus(status); });
  Services::analytics().checkDependencies(check_);
}

void TrackerController::onDestroy() {
  if (check_) check_->cancel();
  // A departing duplicate must leave the live controller's reference alone.
  if (_instance.get() == this) _instance.reset();
}

void TrackerController::onDependencyStatus(int status) {
  if (status == kDependencyAvailable) {
    firebaseIsReady.store(true);
    return;
  }
  engine::log::error("Could not resolve all analytics dependencies: {}", status);
  engine::log::info("analytics stays off until the remote configuration is ready");
}

// Null and "NONE" fields are dropped, then the first one left names the event and the rest become
// parameters. A level record with _start, no duration, help NONE and level "12" sends level_status
// with action_name=_start and level=12.
void TrackerController::sendCollectedFields() {
  parameterName.clear();
  parameterValue.clear();
  for (const RecordField& field : propertyInfo) {
    stringCache = field.text;
    if (!stringCache || *stringCache == _null) continue;
    parameterName.emplace_back(field.name);
    parameterValue.emplace_back(*stringCache);
  }
  stringCache.reset();
  propertyInfo.clear();  // its views point into the record, which is about to go
  if (parameterValue.empty()) return;

  // At least one entry is left here, so size() - 1 cannot wrap around.
  std::vector<AnalyticsParameter> params;
  params.reserve(parameterValue.size() - 1);
  for (std::size_t i = 1; i < parameterValue.size(); ++i) params.emplace_back(parameterName[i], parameterValue[i]);
  Services::analytics().logEvent(parameterValue.front(), params);
}

void TrackerController::SetUserProperties(const USER_PROPERTIES& record) {
  if (!firebaseIsReady.load()) return;
  if (!record.value) return;
  Services::analytics().setUserProperty(std::string(nameOf(record.user_properties)), *record.value);
}

void TrackerController::LogEventML(const std::string& name) { Services::analytics().logEvent(name); }

}  // namespace game
