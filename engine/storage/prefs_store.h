// The preferences store: a persistent map from string keys to an int, a float or a string, kept in
// one SQLite file (WAL journal) with exactly the table
//   CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)
// where kind is 'int', 'float' or 'string'.
//
// Durability: every set and delete is its own committed statement, so once it returns the value
// survives a crash or kill of the game process (not a power cut: synchronous=NORMAL).
// Failure: no call throws. A failing call logs one error, sets lastError() and, for reads, gives the
// default. Main thread only.
#pragma once
#include <optional>
#include <string>

#include "engine/storage/sqlite_handles.h"

namespace engine {

class PrefsStore {
 public:
  // Opens the store at `path`, creating the file when missing; ":memory:" keeps it in memory.
  // Never fails. A file that cannot be used (not a database, corrupt, foreign layout, unopenable)
  // is logged, renamed aside to "<path>.corrupt-<UTC yyyymmdd-hhmmss>" (never deleted) and a fresh
  // store started in its place. A file locked by another process is left alone. When no file can be
  // used the values live in memory for this run (usingFallback()).
  explicit PrefsStore(const std::string& path);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  bool hasKey(const std::string& key);                                     // stored with any kind
  int getInt(const std::string& key, int def = 0);                         // def when missing or not an int
  float getFloat(const std::string& key, float def = 0);                   // def when missing or not a float
  std::string getString(const std::string& key, const std::string& def = "");  // def when missing or not a string
  void setInt(const std::string& key, int value);                          // replaces any kind; durable on return
  void setFloat(const std::string& key, float value);                      // NaN is refused (logged, not stored)
  void setString(const std::string& key, const std::string& value);        // any bytes, embedded NULs included
  void deleteKey(const std::string& key);                                  // no-op when missing
  void deleteAll();                                                        // every key
  std::optional<std::string> kindOf(const std::string& key);               // "int", "float", "string"; nullopt when missing

  bool ok() const { return ok_; }                                  // the most recent call (or the open) succeeded
  const std::string& lastError() const { return lastError_; }     // the latest failure's message; "" when none yet
  bool usingFallback() const { return fallback_; }                // values are in memory, not in path(), this run
  const std::string& path() const { return path_; }               // the file asked for

 private:
  enum class OpenResult { Ok, Locked, Broken };
  OpenResult openAt(const std::string& path, std::string& why);
  void closeDb();
  bool moveAside(std::string& aside, std::string& why);
  // Binds `key` to ?1 of `stmt` and steps it once; false (logged) on failure. `row` tells whether
  // a row came back; it stays readable until the statement is reset.
  bool step(sqlite3_stmt* stmt, const std::string& key, const char* what, bool* row = nullptr);
  // The row of `key`, positioned for reading, when it exists with `kind`.
  sqlite3_stmt* findAs(const std::string& key, const char* kind);
  void fail(const std::string& message);
  void succeed() { ok_ = true; }

  std::string path_;
  SqliteDb db_;                       // declared before the statements: they are finalised first
  SqliteStatement select_;            // kind, value of ?1
  SqliteStatement upsert_;            // (key ?1, kind ?2, value ?3)
  SqliteStatement delete_;            // key ?1
  SqliteStatement deleteAll_;
  std::string lastError_;
  bool ok_ = true;
  bool fallback_ = false;
};

}  // namespace engine
