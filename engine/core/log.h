// The engine log: plain text lines to stderr and, once a data dir is known, to <data dir>/game.log.
#pragma once
#include <spdlog/spdlog.h>
#include <string>

namespace engine::log {

// Sets up the log sinks. Safe to call more than once; the file sink is replaced.
void init(const std::string& dataDir, bool quiet = false);

template <typename... Args> void info(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::info(f, std::forward<Args>(a)...); }
template <typename... Args> void warn(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::warn(f, std::forward<Args>(a)...); }
template <typename... Args> void error(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::error(f, std::forward<Args>(a)...); }
template <typename... Args> void debug(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::debug(f, std::forward<Args>(a)...); }

}  // namespace engine::log
