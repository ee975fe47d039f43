// The engine log: plain text lines to stderr and, once a data dir is known, to <data dir>/game.log.
#pragma once
#include <spdlog/spdlog.h>
#include <string>
#include <string_view>

namespace engine::log {

// Sets up the log sinks. Safe to call more than once; the file sink is replaced.
void init(const std::string& dataDir, bool quiet = false);

// Stored or content text as a log line may quote it: the text itself when short, else its first
// `max` bytes (cut on a character boundary) followed by "… (N bytes)". Control characters show as
// '?', so a value cannot break a log line in two.
std::string excerpt(std::string_view text, std::size_t max = 64);

template <typename... Args> void info(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::info(f, std::forward<Args>(a)...); }
template <typename... Args> void warn(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::warn(f, std::forward<Args>(a)...); }
template <typename... Args> void error(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::error(f, std::forward<Args>(a)...); }
template <typename... Args> void debug(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::debug(f, std::forward<Args>(a)...); }

}  // namespace engine::log
