/*
 * Builds the default spdlog logger from a stderr sink and an optional file sink, and shortens text
 * for quoting in log lines.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <filesystem>
#include <vector>

namespace engine::log {

void init(const std::string& dataDir, bool quiet) {
  std::vector<spdlog::sink_ptr> sinks;
  auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  err->set_level(quiet ? spdlog::level::warn : spdlog::level::info);
  sinks.push_back(err);
  if (!dataDir.empty()) {
    try {
      std::filesystem::create_directories(dataDir);
      // The false means append: lines from earlier runs are kept.
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(dataDir + "/game.log", false));
    } catch (const std::exception& e) {
      // The new logger does not exist yet, so the warning goes straight to the stderr sink.
      err->log(spdlog::details::log_msg("engine", spdlog::level::warn, std::string("cannot open game.log: ") + e.what()));
    }
  }
  auto logger = std::make_shared<spdlog::logger>("engine", sinks.begin(), sinks.end());
  logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
  // Debug lines pass the logger and reach the file; the stderr sink drops them by its own level.
  logger->set_level(spdlog::level::debug);
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(logger);
}

std::string excerpt(std::string_view text, std::size_t max) {
  std::size_t end = text.size();
  if (end > max) {
    // With max 4, "abcé" (5 bytes) would be cut inside é, so end backs up to 3.
    end = max;
    // Back up to the start of a UTF-8 sequence, so the cut never halves a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string out(text.substr(0, end));
  for (char& ch : out) {
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
  }
  if (end < text.size()) out += "\u2026 (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace engine::log
