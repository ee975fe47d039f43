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
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(dataDir + "/game.log", false));
    } catch (const std::exception& e) {
      err->log(spdlog::details::log_msg("engine", spdlog::level::warn, std::string("cannot open game.log: ") + e.what()));
    }
  }
  auto logger = std::make_shared<spdlog::logger>("engine", sinks.begin(), sinks.end());
  logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
  logger->set_level(spdlog::level::debug);
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(logger);
}

}  // namespace engine::log
