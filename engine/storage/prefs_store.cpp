#include "engine/storage/prefs_store.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>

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

}  // namespace

PrefsStore::PrefsStore(const std::string& path) : path_(path) {
  std::string why;
  const OpenResult first = openAt(path_, why);
  if (first == OpenResult::Ok) return;

  std::string problem = fmt::format("'{}' could not be used as the preferences store ({})", path_, why);
  // A locked file belongs to another live process: moving it from under that process would split
  // its writes between two files, so it is left alone.
  if (first == OpenResult::Broken && path_ != kMemory && entryExists(path_)) {
    std::string aside, moveWhy;
    if (moveAside(aside, moveWhy)) {
      std::string freshWhy;
      if (openAt(path_, freshWhy) == OpenResult::Ok) {
        lastError_ = problem + fmt::format("; kept it as '{}' and started a fresh store", aside);
        log::error("prefs: {}", lastError_);
        return;
      }
      problem += fmt::format("; kept it as '{}', but a fresh store failed too ({})", aside, freshWhy);
    } else {
      problem += fmt::format("; could not move it aside ({})", moveWhy);
    }
  } else if (first == OpenResult::Locked) {
    problem += "; another process holds it";
  }

  fallback_ = true;
  std::string memoryWhy;
  if (openAt(kMemory, memoryWhy) == OpenResult::Ok) {
    problem += "; preferences are kept in memory for this run";
  } else {
    problem += fmt::format("; an in-memory store failed too ({}), nothing will be kept", memoryWhy);
  }
  ok_ = false;
  lastError_ = problem;
  log::error("prefs: {}", problem);
}

PrefsStore::~PrefsStore() { closeDb(); }

void PrefsStore::closeDb() {
  select_.reset();
  upsert_.reset();
  delete_.reset();
  deleteAll_.reset();
  db_.reset();
}

PrefsStore::OpenResult PrefsStore::openAt(const std::string& path, std::string& why) {
  closeDb();
  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDb db(raw);

  auto failed = [&](int rc) {
    why = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    const int primary = (db ? sqlite3_errcode(db.get()) : rc) & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenResult::Locked : OpenResult::Broken;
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
    why = "damaged: " + check;
    return OpenResult::Broken;
  }
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    why = "the file is read-only";
    return OpenResult::Broken;
  }
  // An existing prefs table from elsewhere must have our columns, or the statements below would
  // read the wrong things.
  {
    sqlite3_stmt* rawStmt = nullptr;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA table_info(prefs)", -1, &rawStmt, nullptr) != SQLITE_OK) return failed(0);
    SqliteStatement info(rawStmt);
    std::string columns;
    bool keyIsPrimary = false;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
      const std::string name = columnText(info.get(), 1);
      columns += (columns.empty() ? "" : ",") + name;
      if (name == "key" && sqlite3_column_int(info.get(), 5) == 1) keyIsPrimary = true;
    }
    if (!columns.empty() && (columns != "key,kind,value" || !keyIsPrimary)) {
      why = fmt::format("its prefs table has other columns ({})", columns);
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
  auto prepare = [&](const char* sql, SqliteStatement& out) {
    sqlite3_stmt* rawStmt = nullptr;
    const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &rawStmt, nullptr);
    out.reset(rawStmt);
    return rc;
  };
  SqliteStatement select, upsert, del, delAll;
  const std::pair<const char*, SqliteStatement*> statements[] = {
      {"SELECT kind, value FROM prefs WHERE key = ?1", &select},
      {"INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
       &upsert},
      {"DELETE FROM prefs WHERE key = ?1", &del},
      {"DELETE FROM prefs", &delAll},
  };
  for (const auto& [sql, out] : statements) {
    if (int rc = prepare(sql, *out); rc != SQLITE_OK) return failed(rc);
  }

  db_ = std::move(db);
  select_ = std::move(select);
  upsert_ = std::move(upsert);
  delete_ = std::move(del);
  deleteAll_ = std::move(delAll);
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

void PrefsStore::fail(const std::string& message) {
  ok_ = false;
  lastError_ = message;
  log::error("prefs: {}", message);
}

bool PrefsStore::step(sqlite3_stmt* stmt, const std::string& key, const char* what, bool* row) {
  // SQLITE_STATIC: the caller's reset guard unbinds the key before the call returns.
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    if (row) *row = rc == SQLITE_ROW;
    succeed();
    return true;
  }
  fail(fmt::format("could not {} '{}' in '{}': {}", what, key, path_, sqlite3_errmsg(db_.get())));
  return false;
}

sqlite3_stmt* PrefsStore::findAs(const std::string& key, const char* kind) {
  bool row = false;
  if (!select_ || !step(select_.get(), key, "read", &row) || !row) return nullptr;
  if (columnText(select_.get(), 0) != kind) return nullptr;  // another kind reads as missing
  return select_.get();
}

bool PrefsStore::hasKey(const std::string& key) {
  if (!select_) return false;
  StatementReset reset(select_.get());
  bool row = false;
  return step(select_.get(), key, "read", &row) && row;
}

std::optional<std::string> PrefsStore::kindOf(const std::string& key) {
  if (!select_) return std::nullopt;
  StatementReset reset(select_.get());
  bool row = false;
  if (!step(select_.get(), key, "read", &row) || !row) return std::nullopt;
  return columnText(select_.get(), 0);
}

int PrefsStore::getInt(const std::string& key, int def) {
  StatementReset reset(select_.get());
  sqlite3_stmt* s = findAs(key, "int");
  if (!s) return def;
  const sqlite3_int64 v = sqlite3_column_int64(s, 1);
  return static_cast<int>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float PrefsStore::getFloat(const std::string& key, float def) {
  StatementReset reset(select_.get());
  sqlite3_stmt* s = findAs(key, "float");
  return s ? static_cast<float>(sqlite3_column_double(s, 1)) : def;
}

std::string PrefsStore::getString(const std::string& key, const std::string& def) {
  StatementReset reset(select_.get());
  sqlite3_stmt* s = findAs(key, "string");
  return s ? columnText(s, 1) : def;
}

void PrefsStore::setInt(const std::string& key, int value) {
  if (!upsert_) return;
  StatementReset reset(upsert_.get());
  sqlite3_bind_text(upsert_.get(), 2, "int", -1, SQLITE_STATIC);
  sqlite3_bind_int64(upsert_.get(), 3, value);
  step(upsert_.get(), key, "set");
}

void PrefsStore::setFloat(const std::string& key, float value) {
  if (!upsert_) return;
  // SQLite turns NaN into NULL, which the table refuses; say so plainly instead.
  if (std::isnan(value)) {
    fail(fmt::format("refused to set '{}' in '{}' to NaN; the old value stays", key, path_));
    return;
  }
  StatementReset reset(upsert_.get());
  sqlite3_bind_text(upsert_.get(), 2, "float", -1, SQLITE_STATIC);
  sqlite3_bind_double(upsert_.get(), 3, value);
  step(upsert_.get(), key, "set");
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
  if (!upsert_) return;
  StatementReset reset(upsert_.get());
  sqlite3_bind_text(upsert_.get(), 2, "string", -1, SQLITE_STATIC);
  sqlite3_bind_text(upsert_.get(), 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  step(upsert_.get(), key, "set");
}

void PrefsStore::deleteKey(const std::string& key) {
  if (!delete_) return;
  StatementReset reset(delete_.get());
  step(delete_.get(), key, "delete");
}

void PrefsStore::deleteAll() {
  if (!deleteAll_) return;
  StatementReset reset(deleteAll_.get());
  const int rc = sqlite3_step(deleteAll_.get());
  if (rc == SQLITE_DONE) {
    succeed();
  } else {
    fail(fmt::format("could not delete every key in '{}': {}", path_, sqlite3_errmsg(db_.get())));
  }
}

}  // namespace engine
