#include "engine/storage/prefs_store.h"

#include <cfloat>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)";
constexpr int kBusyTimeoutMs = 1000;
constexpr const char* kMemory = ":memory:";

// Puts a reused statement back to its unbound, unstepped state when the call using it ends, so no
// read lock and no pointer to the caller's strings outlives the call.
class StatementReset {
 public:
  explicit StatementReset(sqlite3_stmt* s) : s_(s) {}
  ~StatementReset() {
    if (!s_) return;
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;

 private:
  sqlite3_stmt* s_;
};

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool entryExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

std::string columnText(sqlite3_stmt* s, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// One stored row's kind and value, exactly as SQLite holds them.
struct StoredValue {
  std::string kind;
  int type = SQLITE_NULL;
  sqlite3_int64 i = 0;
  double d = 0;
  std::string bytes;

  // From a row whose columns `kindCol` and `kindCol + 1` are kind and value.
  static StoredValue fromRow(sqlite3_stmt* s, int kindCol) {
    StoredValue v;
    v.kind = columnText(s, kindCol);
    v.type = sqlite3_column_type(s, kindCol + 1);
    if (v.type == SQLITE_INTEGER) v.i = sqlite3_column_int64(s, kindCol + 1);
    else if (v.type == SQLITE_FLOAT) v.d = sqlite3_column_double(s, kindCol + 1);
    else if (v.type == SQLITE_BLOB) {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(s, kindCol + 1));
      v.bytes.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, kindCol + 1)));
    } else {
      v.bytes = columnText(s, kindCol + 1);
    }
    return v;
  }
  // Binds kind to ?2 and value to ?3 of an upsert. The strings must outlive the step.
  void bind(sqlite3_stmt* s) const {
    sqlite3_bind_text(s, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    switch (type) {
      case SQLITE_INTEGER: sqlite3_bind_int64(s, 3, i); break;
      case SQLITE_FLOAT: sqlite3_bind_double(s, 3, d); break;
      case SQLITE_BLOB: sqlite3_bind_blob(s, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC); break;
      default: sqlite3_bind_text(s, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC); break;
    }
  }
};

// Codes of a write that failed for the file's sake (space, limits, rights, locks, the disk), not
// for the value's: the change is kept in memory and written back later.
bool isFileTrouble(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_TOOBIG:
    case SQLITE_MISUSE:
    case SQLITE_RANGE:
    case SQLITE_MISMATCH:
      return false;
    default:
      return rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE;
  }
}

int execSql(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace

void PrefsStore::Connection::reset() {
  select.reset();
  upsert.reset();
  del.reset();
  delAll.reset();
  db.reset();
}

PrefsStore::PrefsStore(const std::string& path) : path_(path) {
  std::string why;
  const OpenResult first = openAt(path_, c_, why);
  if (first == OpenResult::Ok) return;

  std::string problem = fmt::format("'{}' could not be used as the preferences store ({})", path_, why);
  if (first == OpenResult::Broken && path_ != kMemory && entryExists(path_)) {
    std::string aside, moveWhy;
    if (moveAside(aside, moveWhy)) {
      std::string freshWhy;
      if (openAt(path_, c_, freshWhy) == OpenResult::Ok) {
        lastError_ = problem + fmt::format("; kept it as '{}' and started a fresh store", aside);
        log::error("prefs: {}", lastError_);
        return;
      }
      problem += fmt::format("; kept it as '{}', but a fresh store failed too ({})", aside, freshWhy);
    } else {
      problem += fmt::format("; could not move it aside ({})", moveWhy);
    }
    // A damaged file cannot seed the memory store: it stays as it is and nothing is written over it.
    startFallback(problem, false);
    return;
  }
  startFallback(problem, true);
}

PrefsStore::~PrefsStore() {
  if (fallback_ && (!changed_.empty() || clearedAll_)) {
    if (!retryFile() && canWriteBack_) {
      log::error("prefs: '{}' still cannot be written; {} change(s) of this run are lost", path_,
                 changed_.size() + (clearedAll_ ? 1 : 0));
    }
  }
  c_.reset();
}

PrefsStore::OpenResult PrefsStore::openAt(const std::string& path, Connection& out, std::string& why) {
  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDb db(raw);

  // Only SQLite's own verdict that the bytes are not a sound database sets a file aside; space,
  // rights, limits and locks are the device's trouble, and the file is left as it is.
  auto failed = [&](int rc) {
    why = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    const int primary = (db && sqlite3_errcode(db.get()) != SQLITE_OK ? sqlite3_errcode(db.get()) : rc) & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) why += "; another process holds it";
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Broken : OpenResult::Unavailable;
  };
  if (openRc != SQLITE_OK) return failed(openRc);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  // Runs one statement to the end; `first` gets the first column of the first row.
  auto exec = [&](const char* sql, std::string* first) {
    sqlite3_stmt* rawStmt = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), sql, -1, &rawStmt, nullptr);
    SqliteStatement st(rawStmt);
    if (rc != SQLITE_OK) return rc;
    bool firstRow = true;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
      if (first && firstRow) *first = columnText(st.get(), 0);
      firstRow = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };

  // Nothing is written until the file has passed the checks below, so a file that fails them is
  // kept aside exactly as the player's device held it. Closing a connection normally deletes the
  // write-ahead log; while checking, it is kept, so a failed check does not throw it away.
  int keepLog = 1;
  sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);

  // The first read of the file: a file that is not a database fails here. The store is tiny, so a
  // full page check at start is cheap and catches damage before the game would read defaults over it.
  std::string check;
  if (int rc = exec("PRAGMA quick_check", &check); rc != SQLITE_OK) return failed(rc);
  if (check != "ok") {
    why = "damaged: " + log::excerpt(check);
    return OpenResult::Broken;
  }
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    why = "the file is read-only";
    return OpenResult::Unavailable;
  }
  // An existing prefs table from elsewhere must have our columns, or the statements below would
  // read the wrong things.
  {
    sqlite3_stmt* rawStmt = nullptr;
    if (int rc = sqlite3_prepare_v2(db.get(), "PRAGMA table_info(prefs)", -1, &rawStmt, nullptr); rc != SQLITE_OK)
      return failed(rc);
    SqliteStatement info(rawStmt);
    std::string columns;
    bool keyIsPrimary = false;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
      const std::string name = columnText(info.get(), 1);
      columns += (columns.empty() ? "" : ",") + name;
      if (name == "key" && sqlite3_column_int(info.get(), 5) == 1) keyIsPrimary = true;
    }
    if (!columns.empty() && (columns != "key,kind,value" || !keyIsPrimary)) {
      why = fmt::format("its prefs table has other columns ({})", log::excerpt(columns));
      return OpenResult::Broken;
    }
  }

  std::string mode;
  if (int rc = exec("PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) return failed(rc);
  if (mode != "wal" && path != kMemory) log::warn("prefs: '{}' stays in journal mode '{}' (WAL unavailable)", path, mode);
  // In WAL mode NORMAL syncs at checkpoints only: a commit survives a crash of the process, which is
  // what the store promises, without a disk flush per set.
  if (int rc = exec("PRAGMA synchronous=NORMAL", nullptr); rc != SQLITE_OK) return failed(rc);
  if (int rc = exec(kCreateTable, nullptr); rc != SQLITE_OK) return failed(rc);
  keepLog = 0;
  sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);

  // Prepared once for the life of the connection.
  auto prepare = [&](const char* sql, SqliteStatement& st) {
    sqlite3_stmt* rawStmt = nullptr;
    const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &rawStmt, nullptr);
    st.reset(rawStmt);
    return rc;
  };
  Connection c;
  const std::pair<const char*, SqliteStatement*> statements[] = {
      {"SELECT kind, value FROM prefs WHERE key = ?1", &c.select},
      {"INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
       &c.upsert},
      {"DELETE FROM prefs WHERE key = ?1", &c.del},
      {"DELETE FROM prefs", &c.delAll},
  };
  for (const auto& [sql, st] : statements) {
    if (int rc = prepare(sql, *st); rc != SQLITE_OK) return failed(rc);
  }
  c.db = std::move(db);
  out.reset();
  out = std::move(c);
  return OpenResult::Ok;
}

bool PrefsStore::moveAside(std::string& aside, std::string& why) {
  const std::string base = path_ + ".corrupt-" + utcStamp();
  aside = base;
  for (int n = 2; entryExists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  // The journal files go with it under matching names: left in place, a stale write-ahead log could
  // be replayed into the fresh store, and kept together the pair still opens as one database.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string from = path_ + suffix;
    if (!entryExists(from)) continue;
    std::filesystem::rename(from, aside + suffix, ec);
    if (ec) {
      why = fmt::format("'{}': {}", from, ec.message());
      return false;
    }
  }
  return true;
}

// Moves the store into memory. When `fileReadable`, the memory store starts with what the file
// holds (from the open connection, or read-only), so the run goes on with the player's values.
void PrefsStore::startFallback(const std::string& problem, bool fileReadable) {
  Connection file = std::move(c_);
  c_ = Connection{};
  std::string memoryWhy;
  std::string message = problem;
  if (openAt(kMemory, c_, memoryWhy) != OpenResult::Ok) {
    message += fmt::format("; an in-memory store failed too ({}), nothing will be kept", memoryWhy);
    fallback_ = true;
    canWriteBack_ = false;
    ok_ = false;
    lastError_ = message;
    log::error("prefs: {}", message);
    return;
  }

  bool seeded = false;
  std::string seedWhy;
  if (fileReadable && path_ != kMemory) {
    if (file.db) {
      seeded = seedFrom(file.db.get(), seedWhy);
    } else if (entryExists(path_)) {
      // Read-only first, which sees the write-ahead log; an immutable read ignores the log, so it
      // serves only when there is none.
      const std::string walPath = path_ + "-wal";
      std::error_code ec;
      const bool walHoldsData = entryExists(walPath) && std::filesystem::file_size(walPath, ec) > 0 && !ec;
      for (int attempt = 0; attempt < 2 && !seeded; ++attempt) {
        if (attempt == 1 && walHoldsData) break;
        sqlite3* raw = nullptr;
        const std::string name = attempt == 0 ? path_ : "file:" + path_ + "?immutable=1";
        const int flags = SQLITE_OPEN_READONLY | (attempt == 1 ? SQLITE_OPEN_URI : 0);
        SqliteDb ro;
        if (sqlite3_open_v2(name.c_str(), &raw, flags, nullptr) == SQLITE_OK) {
          ro.reset(raw);
          seeded = seedFrom(ro.get(), seedWhy);
        } else {
          ro.reset(raw);
          seedWhy = raw ? sqlite3_errmsg(raw) : "cannot open";
        }
      }
    }
  }
  file.reset();

  fallback_ = true;
  canWriteBack_ = path_ != kMemory && (seeded || !entryExists(path_));
  changed_.clear();
  clearedAll_ = false;
  nextRetry_ = std::chrono::steady_clock::now() + kRetryInterval;
  message += seeded ? "; left it in place and runs from a copy in memory"
                    : "; left it in place; preferences are kept in memory for this run";
  if (!seeded && !seedWhy.empty()) message += fmt::format(" (its values could not be read: {})", seedWhy);
  message += canWriteBack_ ? ", writing them back once the file can be written"
                           : ", and nothing is written over the file";
  ok_ = false;
  lastError_ = message;
  log::error("prefs: {}", message);
}

bool PrefsStore::seedFrom(sqlite3* from, std::string& why) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(from, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(from);
    // A database without the table yet (a store that was never written) seeds nothing, soundly.
    sqlite3_stmt* probeRaw = nullptr;
    if (sqlite3_prepare_v2(from, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", -1, &probeRaw, nullptr) != SQLITE_OK)
      return false;
    SqliteStatement probe(probeRaw);
    return sqlite3_step(probe.get()) == SQLITE_ROW && sqlite3_column_int(probe.get(), 0) == 0;
  }
  SqliteStatement all(raw);
  execSql(c_.db.get(), "BEGIN");
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    const std::string key = columnText(all.get(), 0);
    const StoredValue v = StoredValue::fromRow(all.get(), 1);
    StatementReset reset(c_.upsert.get());
    sqlite3_bind_text(c_.upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    v.bind(c_.upsert.get());
    sqlite3_step(c_.upsert.get());
  }
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(from);
    execSql(c_.db.get(), "ROLLBACK");
    execSql(c_.db.get(), "DELETE FROM prefs");
    return false;
  }
  execSql(c_.db.get(), "COMMIT");
  return true;
}

bool PrefsStore::retryFile() {
  if (!fallback_) return true;
  nextRetry_ = std::chrono::steady_clock::now() + kRetryInterval;
  if (!canWriteBack_) return false;

  Connection file;
  std::string why;
  if (openAt(path_, file, why) != OpenResult::Ok) return false;
  // All of this run's changes in one transaction: the file holds either all of them or none.
  if (execSql(file.db.get(), "BEGIN IMMEDIATE") != SQLITE_OK) return false;
  bool good = true;
  if (clearedAll_) good = sqlite3_step(file.delAll.get()) == SQLITE_DONE;
  sqlite3_reset(file.delAll.get());
  for (auto it = changed_.begin(); good && it != changed_.end(); ++it) {
    const std::string& key = *it;
    std::optional<StoredValue> v;
    {
      StatementReset reset(c_.select.get());
      sqlite3_bind_text(c_.select.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (sqlite3_step(c_.select.get()) == SQLITE_ROW) v = StoredValue::fromRow(c_.select.get(), 0);
    }
    sqlite3_stmt* s = v ? file.upsert.get() : file.del.get();
    StatementReset reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (v) v->bind(s);
    good = sqlite3_step(s) == SQLITE_DONE;
  }
  if (!good || execSql(file.db.get(), "COMMIT") != SQLITE_OK) {
    execSql(file.db.get(), "ROLLBACK");
    return false;
  }
  log::info("prefs: '{}' can be written again; {} change(s) of this run are saved there", path_,
            changed_.size() + (clearedAll_ ? 1 : 0));
  c_ = std::move(file);
  fallback_ = false;
  changed_.clear();
  clearedAll_ = false;
  return true;
}

void PrefsStore::maybeRetry() {
  if (fallback_ && canWriteBack_ && std::chrono::steady_clock::now() >= nextRetry_) retryFile();
}

void PrefsStore::noteChange(const std::string& key) {
  if (!fallback_) return;
  changed_.insert(key);
  maybeRetry();
}

void PrefsStore::fail(const std::string& message) {
  ok_ = false;
  lastError_ = message;
  log::error("prefs: {}", message);
}

bool PrefsStore::step(sqlite3_stmt* stmt, const std::string& key, const char* what, bool* row, int* rcOut) {
  // SQLITE_STATIC: the caller's reset guard unbinds the key before the call returns.
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(stmt);
  if (rcOut) *rcOut = rc;
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    if (row) *row = rc == SQLITE_ROW;
    succeed();
    return true;
  }
  fail(fmt::format("could not {} '{}' in '{}': {}", what, log::excerpt(key), path_, sqlite3_errmsg(c_.db.get())));
  return false;
}

template <class Bind>
void PrefsStore::write(SqliteStatement Connection::*stmt, const std::string& key, const char* what, Bind bind) {
  if (!(c_.*stmt)) return;
  int rc = SQLITE_OK;
  bool done;
  {
    sqlite3_stmt* s = (c_.*stmt).get();
    StatementReset reset(s);
    bind(s);
    done = step(s, key, what, nullptr, &rc);
  }
  // Outside the statement's guard: a write-back may replace the connection.
  if (done) {
    noteChange(key);
    return;
  }
  if (fallback_ || !isFileTrouble(rc)) return;
  // The file refused the write for its own reasons: go on from memory, with this change in it.
  startFallback(fmt::format("could not {} '{}' in '{}' ({})", what, log::excerpt(key), path_, sqlite3_errstr(rc)), true);
  sqlite3_stmt* s = (c_.*stmt).get();
  if (!s) return;
  StatementReset reset(s);
  bind(s);
  const std::string keepError = lastError_;
  if (step(s, key, what)) {
    changed_.insert(key);
    ok_ = false;  // the call did not reach the file
    lastError_ = keepError;
  }
}

PrefsStore::Found PrefsStore::findAs(const std::string& key, const char* kind) {
  bool row = false;
  if (!c_.select || !step(c_.select.get(), key, "read", &row) || !row) return Found::Missing;
  sqlite3_stmt* s = c_.select.get();
  if (columnText(s, 0) != kind) return Found::Unreadable;
  const int type = sqlite3_column_type(s, 1);
  const std::string_view k = kind;
  if (k == "int") {
    const sqlite3_int64 v = sqlite3_column_int64(s, 1);
    return type == SQLITE_INTEGER && std::in_range<int>(v) ? Found::Ok : Found::Unreadable;
  }
  if (k == "float") {
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return Found::Unreadable;
    const double d = sqlite3_column_double(s, 1);
    return std::isinf(d) || std::fabs(d) <= FLT_MAX ? Found::Ok : Found::Unreadable;
  }
  return type == SQLITE_TEXT || type == SQLITE_BLOB ? Found::Ok : Found::Unreadable;
}

void PrefsStore::setAsideUnreadable(const std::string& key, const char* wanted) {
  std::string held = "another kind";
  {
    StatementReset reset(c_.select.get());
    bool row = false;
    if (c_.select && step(c_.select.get(), key, "read", &row) && row) {
      const std::string kind = columnText(c_.select.get(), 0);
      held = fmt::format("'{}' of kind '{}'", log::excerpt(columnText(c_.select.get(), 1)), log::excerpt(kind));
    }
  }
  const std::string aside = keepAside(key);
  if (aside.empty()) return;  // logged; the value stays where it is
  deleteKey(key);
  log::error("prefs: '{}' holds {}, not a readable {}; moved it aside as '{}' and using the default", log::excerpt(key),
             held, wanted, log::excerpt(aside));
}

std::string PrefsStore::keepAside(const std::string& key) {
  std::optional<StoredValue> v;
  {
    StatementReset reset(c_.select.get());
    bool row = false;
    if (!c_.select || !step(c_.select.get(), key, "read", &row) || !row) return "";
    v = StoredValue::fromRow(c_.select.get(), 0);
  }
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(c_.db.get(),
                         "SELECT EXISTS(SELECT 1 FROM prefs WHERE key = ?2), "
                         "EXISTS(SELECT 1 FROM prefs a JOIN prefs b ON a.kind = b.kind AND a.value IS b.value "
                         "WHERE a.key = ?1 AND b.key = ?2)",
                         -1, &raw, nullptr) != SQLITE_OK) {
    fail(fmt::format("could not keep '{}' aside in '{}': {}", log::excerpt(key), path_, sqlite3_errmsg(c_.db.get())));
    return "";
  }
  SqliteStatement probe(raw);
  for (int n = 1;; ++n) {
    const std::string name = key + ".corrupt" + (n == 1 ? "" : "-" + std::to_string(n));
    bool taken = false, same = false;
    {
      StatementReset reset(probe.get());
      sqlite3_bind_text(probe.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(probe.get(), 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
      if (sqlite3_step(probe.get()) != SQLITE_ROW) {
        fail(fmt::format("could not keep '{}' aside in '{}': {}", log::excerpt(key), path_, sqlite3_errmsg(c_.db.get())));
        return "";
      }
      taken = sqlite3_column_int(probe.get(), 0) != 0;
      same = sqlite3_column_int(probe.get(), 1) != 0;
    }
    if (same) return name;  // this very value is already kept
    if (taken) continue;
    probe.reset();
    write(&Connection::upsert, name, "keep aside", [&](sqlite3_stmt* s) { v->bind(s); });
    return ok_ || fallback_ ? name : "";
  }
}

bool PrefsStore::hasKey(const std::string& key) {
  if (!c_.select) return false;
  StatementReset reset(c_.select.get());
  bool row = false;
  return step(c_.select.get(), key, "read", &row) && row;
}

std::optional<std::string> PrefsStore::kindOf(const std::string& key) {
  if (!c_.select) return std::nullopt;
  StatementReset reset(c_.select.get());
  bool row = false;
  if (!step(c_.select.get(), key, "read", &row) || !row) return std::nullopt;
  return columnText(c_.select.get(), 0);
}

int PrefsStore::getInt(const std::string& key, int def) {
  {
    StatementReset reset(c_.select.get());
    const Found f = findAs(key, "int");
    if (f == Found::Missing) return def;
    if (f == Found::Ok) return static_cast<int>(sqlite3_column_int64(c_.select.get(), 1));
  }
  setAsideUnreadable(key, "int");
  return def;
}

float PrefsStore::getFloat(const std::string& key, float def) {
  {
    StatementReset reset(c_.select.get());
    const Found f = findAs(key, "float");
    if (f == Found::Missing) return def;
    if (f == Found::Ok) return static_cast<float>(sqlite3_column_double(c_.select.get(), 1));
  }
  setAsideUnreadable(key, "float");
  return def;
}

std::string PrefsStore::getString(const std::string& key, const std::string& def) {
  {
    StatementReset reset(c_.select.get());
    const Found f = findAs(key, "string");
    if (f == Found::Missing) return def;
    if (f == Found::Ok) return columnText(c_.select.get(), 1);
  }
  setAsideUnreadable(key, "string");
  return def;
}

void PrefsStore::setInt(const std::string& key, int value) {
  write(&Connection::upsert, key, "set", [&](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int64(s, 3, value);
  });
}

void PrefsStore::setFloat(const std::string& key, float value) {
  if (!c_.upsert) return;
  // SQLite turns NaN into NULL, which the table refuses; say so plainly instead.
  if (std::isnan(value)) {
    fail(fmt::format("refused to set '{}' in '{}' to NaN; the old value stays", log::excerpt(key), path_));
    return;
  }
  write(&Connection::upsert, key, "set", [&](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(s, 3, value);
  });
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
  write(&Connection::upsert, key, "set", [&](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  });
}

void PrefsStore::deleteKey(const std::string& key) {
  write(&Connection::del, key, "delete", [](sqlite3_stmt*) {});
}

void PrefsStore::deleteAll() {
  if (!c_.delAll) return;
  int rc;
  {
    StatementReset reset(c_.delAll.get());
    rc = sqlite3_step(c_.delAll.get());
  }
  if (rc == SQLITE_DONE) {
    succeed();
    if (fallback_) {
      clearedAll_ = true;
      changed_.clear();
      maybeRetry();
    }
    return;
  }
  const std::string message = fmt::format("could not delete every key in '{}': {}", path_, sqlite3_errmsg(c_.db.get()));
  if (fallback_ || !isFileTrouble(rc)) {
    fail(message);
    return;
  }
  startFallback(message, true);
  StatementReset reset(c_.delAll.get());
  if (sqlite3_step(c_.delAll.get()) == SQLITE_DONE) clearedAll_ = true;
}

}  // namespace engine
