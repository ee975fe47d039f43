// The record kept by the local analytics and social backends: one JSON object per call,
//   {"time": "2024-05-01T12:34:56", "sdk": "analytics"|"social",
//    "kind": "event"|"user_property"|"user_id"|"activate", "name": "...", "params": {...}}
// appended as a line to <data dir>/analytics.jsonl of the running engine, flushed line by line so a
// killed game loses nothing already reported. Without a running engine or with an empty data dir
// the lines are kept in memory only.
//
// Thread-safe. A failing write is logged (once until a write succeeds again) and never throws.
#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class LocalAnalyticsLog {
 public:
  using Params = nlohmann::ordered_json;  // keeps the parameters in the order sent

  static constexpr const char* kFileName = "analytics.jsonl";
  // Lines kept in memory for lines(); older ones are dropped from memory (never from the file).
  static constexpr std::size_t kMemoryLines = 4096;

  // Appends one line. `params` must be a JSON object (null is written as {}).
  void append(std::string_view sdk, std::string_view kind, std::string_view name, Params params);

  // The lines appended by this log, oldest first, each without its line break.
  std::vector<std::string> lines() const;
  // Forgets the lines kept in memory (the file is left alone).
  void clear();

  // The file the next line goes to, or empty when lines stay in memory.
  static std::string currentFilePath();
  // Local date and time now, ISO 8601 without zone ("2024-05-01T12:34:56").
  static std::string localTimeText();

 private:
  bool writeLine(const std::string& path, const std::string& line);

  mutable std::mutex mutex_;
  std::deque<std::string> memory_;
  bool failing_ = false;  // the last write failed and was logged
};

}  // namespace game
