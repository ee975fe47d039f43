#include "game/services/local_analytics_log.h"

#include <ctime>
#include <fstream>

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "game/core/date_time.h"

namespace game {

void LocalAnalyticsLog::append(std::string_view sdk, std::string_view kind, std::string_view name, Params params) {
  if (!params.is_object()) params = Params::object();
  Params line = Params::object();
  line["time"] = localTimeText();
  line["sdk"] = std::string(sdk);
  line["kind"] = std::string(kind);
  line["name"] = std::string(name);
  line["params"] = std::move(params);
  // Names and values come from the game and the player's device: odd bytes are replaced, not thrown on.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  std::string path = currentFilePath();
  std::lock_guard<std::mutex> lock(mutex_);
  if (!path.empty()) writeLine(path, text);
  memory_.push_back(std::move(text));
  while (memory_.size() > kMemoryLines) memory_.pop_front();
}

bool LocalAnalyticsLog::writeLine(const std::string& path, const std::string& line) {
  // Opened per line: the file may be moved or removed under a running game, and reports are rare.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) {
    out << line << '\n';
    out.flush();
  }
  if (!out) {
    if (!failing_) engine::log::error("analytics: cannot append to {}", path);
    failing_ = true;
    return false;
  }
  failing_ = false;
  return true;
}

std::vector<std::string> LocalAnalyticsLog::lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {memory_.begin(), memory_.end()};
}

void LocalAnalyticsLog::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  memory_.clear();
}

std::string LocalAnalyticsLog::currentFilePath() {
  engine::World* world = engine::World::active();
  const engine::Platform* platform = world ? world->service<engine::Platform>() : nullptr;
  if (!platform) return {};
  const std::string& dir = platform->dataDir();
  return dir.empty() ? std::string() : dir + "/" + kFileName;
}

std::string LocalAnalyticsLog::localTimeText() {
  // The game's clock: a run with PI_NOW set stamps its lines with that moment, so it repeats.
  std::time_t now = DateTime::now();
  std::tm local{};
  if (!localtime_r(&now, &local)) return "1970-01-01T00:00:00";
  char buf[32];
  std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
  return std::string(buf, n);
}

}  // namespace game
