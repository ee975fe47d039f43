// A pause the services' worker threads take before they answer, for tests only: it stands in for
// a loaded machine, whose workers get their turn late. PI_TEST_WORKER_DELAY_MS=<ms> (0-10000);
// unset, empty or not a number: no pause.
#pragma once
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace game {

inline std::chrono::milliseconds testWorkerDelay() {
  static const std::chrono::milliseconds delay = [] {
    const char* env = std::getenv("PI_TEST_WORKER_DELAY_MS");
    int ms = 0;
    if (!env || !*env) return std::chrono::milliseconds(0);
    auto [end, ec] = std::from_chars(env, env + std::strlen(env), ms);
    if (ec != std::errc() || *end || ms < 0 || ms > 10000) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(ms);
  }();
  return delay;
}

inline void takeTestWorkerDelay() {
  if (auto d = testWorkerDelay(); d.count() > 0) std::this_thread::sleep_for(d);
}

}  // namespace game
