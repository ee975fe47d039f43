// The remote-configuration service that ships with the game: a JSON document of the tunable
// values, read from a file or fetched over HTTP(S) with libcurl.
//
// The source is a path or an http:// or https:// URL (by default the environment variable
// PI_REMOTE_CONFIG, read when the dependency check runs); without one the service reports itself
// unavailable. A fetch runs on a worker thread and its outcome is handed back with
// Engine::postToMainThread. A server that answers 429 throttles the service until its
// Retry-After has passed (fetches before then fail as throttled without asking it again).
//
// The document is one JSON object: key → number (or a string holding a number). Keys it leaves
// out keep their defaults; a value that is not a number is reported as such by getValue().
#pragma once
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/services/remote_config_service.h"

namespace game {

struct LocalRemoteConfigOptions {
  std::optional<std::string> source;         // nullopt: PI_REMOTE_CONFIG at the dependency check
  std::size_t maxBytes = 64 * 1024;          // a larger document is refused
  std::chrono::seconds timeout{10};          // whole transfer
  std::chrono::seconds connectTimeout{5};
  std::chrono::seconds defaultThrottle{60};  // a 429 without Retry-After
};

// The outcome of reading the source once (worker thread).
struct RemoteDocument {
  enum class Result { Ok, Throttled, Error };
  Result result = Result::Error;
  nlohmann::json values;              // Ok: the document's object
  std::chrono::seconds retryAfter{0};  // Throttled
  std::string error;                   // Error: why, for the log
};

// Reads `source` (path or URL) as a document; `stop` aborts a transfer in flight. Any thread.
RemoteDocument readRemoteDocument(const std::string& source, const LocalRemoteConfigOptions& options,
                                  const std::atomic<bool>& stop);
// The source as it may be logged: a URL without its user info, query or fragment.
std::string loggableSource(const std::string& source);

class LocalRemoteConfigService final : public RemoteConfigService {
 public:
  explicit LocalRemoteConfigService(LocalRemoteConfigOptions options = {});
  // Aborts a fetch in flight and waits for its worker; its completion is never delivered.
  ~LocalRemoteConfigService() override;

  void checkDependencies(std::function<void(int status)> done) override;
  void setDefaults(std::map<std::string, RemoteDefault> defaults) override;
  void fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskState)> done) override;
  FetchInfo info() const override { return info_; }
  void activate() override;
  RemoteValue getValue(const std::string& key) const override;

  // Aborts a fetch in flight and waits for its worker; no continuation asked before is delivered.
  void cancel() override;
  const std::string& source() const { return source_; }
  bool configured() const override { return !source_.empty(); }

 private:
  void post(std::function<void()> fn);
  void finishFetch(RemoteDocument doc, const std::function<void(FetchTaskState)>& done);

  LocalRemoteConfigOptions options_;
  std::string source_;
  std::map<std::string, RemoteDefault> defaults_;
  nlohmann::json fetched_ = nlohmann::json::object();
  nlohmann::json active_ = nlohmann::json::object();
  FetchInfo info_;
  std::optional<std::chrono::system_clock::time_point> throttledUntil_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // posted work checks it (main thread)
  std::atomic<bool> stop_{false};
  std::thread worker_;
#ifdef __EMSCRIPTEN__
  bool browserFetchInFlight_ = false;  // the browser's fetch answers on the main thread
#endif
};

}  // namespace game
