// Runs the real game binary headless, as a player's device would, and reads what it left on disk.
#pragma once
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
  for (auto& e : env) cmd += " " + shellQuote(e);
  cmd += " " + shellQuote(PI_GAME_BINARY);
  for (auto& a : args) cmd += " " + shellQuote(a);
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

// One stored preference as the game left it.
struct StoredPref {
  std::string kind;
  std::string value;
};

// Reads <dir>/prefs.sqlite directly with SQLite, not through the engine.
inline std::map<std::string, StoredPref> readPrefs(const std::string& dir) {
  std::map<std::string, StoredPref> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dir + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto text = [&](int i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      out[text(0)] = {text(1), text(2)};
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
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
