// The preferences store: a persistent map from string keys to an int, a float or a string, kept in
// one SQLite file (WAL journal) with exactly the table
//   CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)
// where kind is 'int', 'float' or 'string'.
//
// Durability: every set and delete is its own committed statement, so once it returns the value
// survives a crash or kill of the game process (not a power cut: synchronous=NORMAL).
// Failure: no call throws. A failing call logs one error, sets lastError() and, for reads, gives the
// default. Main thread only.
//
// The player's file is never thrown away:
// - A file SQLite reports as damaged (not a database, corrupt pages) or holding a foreign prefs
//   table is renamed aside to "<path>.corrupt-<UTC yyyymmdd-hhmmss>" (never deleted) and a fresh
//   store started in its place.
// - Any other trouble (disk full, file-size limit, read-only file or folder, cannot open, locked by
//   another process) leaves the file where it is. The store then runs from memory, seeded with what
//   the file holds when it can still be read, and keeps trying to write this run's changes back
//   (at most every few seconds, on the next change, and once more when the store closes).
// - A stored value that cannot be what its reader asks for (another kind, a number beyond the
//   32-bit range or beyond float range) is unreadable: the read moves it aside under the first free
//   name "<key>.corrupt", "<key>.corrupt-2", … with its kind and value untouched, logs that, and
//   gives the default.
#pragma once
#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/sqlite_handles.h"

namespace engine {

class PrefsStore {
 public:
  // Opens the store at `path`, creating the file when missing; ":memory:" keeps it in memory.
  // Never fails; see above for what happens to a file that cannot be used.
  explicit PrefsStore(const std::string& path);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  bool hasKey(const std::string& key);                                     // stored with any kind
  int getInt(const std::string& key, int def = 0);                         // def when missing or unreadable
  float getFloat(const std::string& key, float def = 0);                   // def when missing or unreadable
  std::string getString(const std::string& key, const std::string& def = "");  // def when missing or unreadable
  void setInt(const std::string& key, int value);                          // replaces any kind; durable on return
  void setFloat(const std::string& key, float value);                      // NaN is refused (logged, not stored)
  void setString(const std::string& key, const std::string& value);        // any bytes, embedded NULs included
  void deleteKey(const std::string& key);                                  // no-op when missing
  void deleteAll();                                                        // every key
  std::optional<std::string> kindOf(const std::string& key);               // "int", "float", "string"; nullopt when missing

  // Copies the value of `key` (any kind, as stored) under the first free name "<key>.corrupt",
  // "<key>.corrupt-2", …; a copy identical to one already kept is not made twice. Returns the name
  // holding the copy, "" when `key` is missing or the copy failed (logged).
  std::string keepAside(const std::string& key);

  // While running from memory: tries now to write this run's changes to the file. True when the
  // store is (again) on its file.
  bool retryFile();

  bool ok() const { return ok_; }                                  // the most recent call (or the open) succeeded
  const std::string& lastError() const { return lastError_; }     // the latest failure's message; "" when none yet
  bool usingFallback() const { return fallback_; }                // values are in memory, not in path(), this run
  const std::string& path() const { return path_; }               // the file asked for

  // How long a store running from memory waits between attempts to write back.
  static constexpr std::chrono::milliseconds kRetryInterval{2000};

 private:
  enum class OpenResult { Ok, Unavailable, Broken };
  enum class Found { Missing, Ok, Unreadable };
  struct Connection {
    SqliteDb db;                // declared before the statements: they are finalised first
    SqliteStatement select;     // kind, value of ?1
    SqliteStatement upsert;     // (key ?1, kind ?2, value ?3)
    SqliteStatement del;        // key ?1
    SqliteStatement delAll;
    void reset();
  };
  static OpenResult openAt(const std::string& path, Connection& out, std::string& why);
  bool moveAside(std::string& aside, std::string& why);
  void startFallback(const std::string& problem, bool fileReadable);
  bool seedFrom(sqlite3* from, std::string& why);
  void noteChange(const std::string& key);
  void maybeRetry();
  // Binds `key` to ?1 of `stmt` and steps it once; false (logged) on failure. `row` tells whether
  // a row came back; it stays readable until the statement is reset. `rc` gets SQLite's code.
  bool step(sqlite3_stmt* stmt, const std::string& key, const char* what, bool* row = nullptr, int* rc = nullptr);
  // Runs one write (`bind` binds ?2.. of `stmt`), moving to memory when the file refuses it.
  template <class Bind> void write(SqliteStatement Connection::*stmt, const std::string& key, const char* what, Bind bind);
  // The row of `key`, positioned for reading; Unreadable when it cannot be `kind` (see `fits`).
  Found findAs(const std::string& key, const char* kind);
  void setAsideUnreadable(const std::string& key, const char* wanted);
  void fail(const std::string& message);
  void succeed() { ok_ = true; }

  std::string path_;
  Connection c_;
  std::string lastError_;
  bool ok_ = true;
  bool fallback_ = false;
  // Running from memory: may this run's changes go to the file (false when the file exists but its
  // values could not be read: writing defaults over them would lose the player's data).
  bool canWriteBack_ = false;
  bool clearedAll_ = false;        // deleteAll ran while in memory
  std::set<std::string> changed_;  // keys set or deleted while in memory
  std::chrono::steady_clock::time_point nextRetry_{};
};

}  // namespace engine
