// Runs the real game binary headless, as a player's device would, and reads what it left on disk.
#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/stored_prefs.h"

namespace testing_support {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

inline std::string shellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs puzzle-isle with the arguments (and optional environment assignments "K=V").
inline RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  std::string cmd = "env SDL_AUDIODRIVER=dummy";
  // Appended piece by piece: GCC 12 at -O2 warns falsely (-Wrestrict) on " " + a temporary string.
  auto word = [&cmd](const std::string& w) { cmd += ' '; cmd += shellQuote(w); };
  for (auto& e : env) word(e);
  word(PI_GAME_BINARY);
  for (auto& a : args) word(a);
  cmd += " 2>&1";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline std::vector<nlohmann::json> readAnalytics(const std::string& dir) {
  std::vector<nlohmann::json> out;
  std::ifstream in(dir + "/analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    out.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return out;
}

inline void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace testing_support
