// What a data folder's preferences store holds, read with SQLite directly (not through the engine).
#pragma once
#include <sqlite3.h>

#include <map>
#include <string>

namespace testing_support {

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

}  // namespace testing_support
