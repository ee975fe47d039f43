// The analytics service the game reports to: events, user id and user properties.
//
// Fire-and-forget: no call reports success, nothing is queued or retried by the game. All calls
// except checkDependencies' delivery come from the main thread.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/services/dependency_check.h"

namespace game {

// One event parameter: a name with a text or a double-precision value, sent as given.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;

  AnalyticsParameter(std::string n, std::string text) : name(std::move(n)), value(std::move(text)) {}
  AnalyticsParameter(std::string n, const char* text) : name(std::move(n)), value(std::string(text)) {}
  AnalyticsParameter(std::string n, double number) : name(std::move(n)), value(number) {}
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // Starts the asynchronous dependency check; the backend delivers its status code to `check`
  // later, possibly on another thread (kDependencyAvailable = ready). The caller keeps `check`.
  virtual void checkDependencies(std::shared_ptr<DependencyCheck> check) = 0;
  // The user id every later report belongs to.
  virtual void setUserId(const std::string& id) = 0;
  // An event with a name only.
  virtual void logEvent(const std::string& name) = 0;
  // An event with parameters, in the order given.
  virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) = 0;
  // A user property (name, value).
  virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace game
