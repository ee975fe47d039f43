// The remote-configuration service the game's tunable values come from: a dependency check,
// defaults, one fetch, activation and values read by key.
//
// Continuations (the dependency check's and the fetch's) are delivered on the main thread,
// between frames, never from inside the call that asked. All calls come from the main thread.
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace game {

// A default handed to the service: twelve keys are 32-bit integers, one a 32-bit float.
using RemoteDefault = std::variant<int, float>;

enum class FetchTaskState { Canceled, Faulted, Completed };

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  std::string throttledEndTime;  // local time, "2026-03-03 10:00:00"; empty when not throttled
  std::string fetchTime;         // local time of the last successful fetch; empty before one
};

// A value read by key: a number, or why it is not one.
struct RemoteValue {
  std::optional<double> number;
  std::string problem;  // set when `number` is empty: "missing", "not a number: true" ...
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;

  // Asks whether the service can be used; `done` gets 0 when it can, another code naming the
  // reason otherwise.
  virtual void checkDependencies(std::function<void(int status)> done) = 0;
  // The values that stand when the fetched document does not give a key.
  virtual void setDefaults(std::map<std::string, RemoteDefault> defaults) = 0;
  // Fetches the values, reusing none older than `cacheExpiration`; `done` gets the task's outcome.
  virtual void fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskState)> done) = 0;
  virtual FetchInfo info() const = 0;
  // Makes the last fetched values the ones getValue() reads.
  virtual void activate() = 0;
  // The active value of `key` (fetched, else the default), read as a double.
  virtual RemoteValue getValue(const std::string& key) const = 0;
  // False when the service was never given a source (the normal case on a desktop without one):
  // its dependency check then fails, and that is no error worth a player's attention.
  virtual bool configured() const = 0;
  // Drops a fetch in flight and any continuation not yet delivered (the asker is going away).
  virtual void cancel() = 0;
};

}  // namespace game
