/*
 * Checks a key-value store kept in one SQLite table, from its column types to what remains after a
 * kill, damage or a full disk. Many tests write through a PrefsStore, let its scope end and then
 * read the file through a second store or a plain SQLite connection, so the result comes from disk
 * and not from memory. Warnings are counted by swapping spdlog's default logger. Tests that need a
 * sudden death, a process limit or fewer rights fork a child, and the parent judges by the exit
 * status and the file. FullDisk replaces the process's default VFS, so it must exist before the
 * store opens.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spdlog/spdlog.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>

#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "engine/storage/sqlite_handles.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/stored_prefs.h"

using engine::PrefsStore;
using testing_support::TempDir;

namespace {

// Collects what is logged while it lives (on top of the usual sinks).
class LogCapture {
 public:
  // The ring keeps the newest 64 messages, so a test that logs more than that would see too few.
  // The old sinks are shared with the new logger, which keeps the normal output going.
  LogCapture() : previous_(spdlog::default_logger()), ring_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
    std::vector<spdlog::sink_ptr> sinks = previous_->sinks();
    sinks.push_back(ring_);
    auto logger = std::make_shared<spdlog::logger>("capture", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::debug);
    spdlog::set_default_logger(logger);
  }
  // Captures have to end in the reverse order of their making, or an older logger would be put
  // back too early.
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  // Lines at warn level or above, as "[level] text".
  std::vector<std::string> problems() const {
    std::vector<std::string> out;
    // Reading does not empty the ring, so counts add up over the object's life: one problem
    // followed by a quiet call still gives 1.
    for (const auto& m : ring_->last_raw()) {
      if (m.level >= spdlog::level::warn) {
        // The payload is a view without a promised terminator, so its size goes along with the
        // pointer.
        out.push_back("[" + std::string(spdlog::level::to_string_view(m.level).data()) + "] " +
                      std::string(m.payload.data(), m.payload.size()));
      }
    }
    return out;
  }

 private:
  std::shared_ptr<spdlog::logger> previous_;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> ring_;
};

// A plain SQLite connection to look at the file as any other reader would.
engine::SqliteDb openRaw(const std::string& path) {
  sqlite3* raw = nullptr;
  // Creates the file when it is missing, which the tests that build their own database rely on.
  // The result code is not looked at: SQLite normally hands back a handle even for a failed open,
  // and the error then shows in the first statement.
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  return engine::SqliteDb(raw);
}

// Every row of `sql`, its columns joined with '|'.
std::vector<std::string> rows(sqlite3* db, const std::string& sql) {
  std::vector<std::string> out;
  sqlite3_stmt* raw = nullptr;
  // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. After a
  // failed prepare the statement is null, the loop is skipped and the list comes back empty.
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  engine::SqliteStatement st(raw);
  while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < sqlite3_column_count(st.get()); ++c) {
      // SQLite converts numbers to text here and returns null for an SQL NULL, which is written
      // out as "NULL". An int row selected as kind, typeof, value reads "int|integer|5".
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), c));
      row += (c ? "|" : "") + std::string(t ? t : "NULL");
    }
    out.push_back(row);
  }
  return out;
}

// A missing file reads as "", so a test that needs the file to exist has to check that separately.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the caller opens it. Old content is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Files in `dir` whose names start with `prefix`.
std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // Searching backwards from position 0 can match only at the start of the name.
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  }
  // Directory order is unspecified. Sorted, a file comes before its own "-wal" companion, so the
  // first entry is the main file.
  std::sort(out.begin(), out.end());
  return out;
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  // Must stay declared before path, whose initialiser calls dir.file().
  TempDir dir;
  std::string path = dir.file("prefs.sqlite");
};

}  // namespace

TEST_F(PrefsStoreTest, FileHoldsExactlyThePrefsTableInWalMode) {
  {
    PrefsStore store(path);
    ASSERT_TRUE(store.ok()) << store.lastError();
    EXPECT_FALSE(store.usingFallback());
    store.setInt("coin", 1);
  }
  auto db = openRaw(path);
  // SQLite keeps the text of the CREATE statement, so even changed spacing in the store's SQL
  // makes this fail.
  EXPECT_EQ(rows(db.get(), "SELECT name, sql FROM sqlite_master WHERE type = 'table'"),
            std::vector<std::string>{
                "prefs|CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)"});
  // WAL mode is recorded in the database file itself, which is why a connection that did not ask
  // for it reports it.
  EXPECT_EQ(rows(db.get(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(PrefsStoreTest, KindsAreStoredAsTheirOwnSqlTypesAndReadBackAfterReopening) {
  {
    PrefsStore store(path);
    store.setInt("coin", -42);
    store.setInt("big", 2147483647);
    store.setFloat("volume", 0.1f);
    store.setString("name", "Pip");
    store.setString("empty", "");
    store.setString("kind-changes", "text first");
    store.setInt("kind-changes", 3);  // a set replaces the kind too
  }
  auto db = openRaw(path);
  // 0.1f is not exactly 0.1: widened to double and printed with 15 digits it gives
  // 0.100000001490116. The row for "empty" ends in a bare '|' because its value is empty text, not
  // NULL.
  EXPECT_EQ(rows(db.get(), "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"big|int|integer|2147483647", "coin|int|integer|-42", "empty|string|text|",
                                      "kind-changes|int|integer|3", "name|string|text|Pip",
                                      "volume|float|real|0.100000001490116"}));
  // Closes the raw connection, so the store opens the file with no other reader on it.
  db.reset();

  PrefsStore store(path);
  EXPECT_EQ(store.getInt("coin"), -42);
  EXPECT_EQ(store.getInt("big"), 2147483647);
  EXPECT_EQ(store.getFloat("volume"), 0.1f);  // exact: a float survives the double column
  EXPECT_EQ(store.getString("name"), "Pip");
  EXPECT_EQ(store.getString("empty", "default"), "");
  EXPECT_EQ(store.getInt("kind-changes"), 3);
  EXPECT_EQ(store.kindOf("volume"), "float");
  EXPECT_EQ(store.kindOf("kind-changes"), "int");
  EXPECT_EQ(store.kindOf("nothing"), std::nullopt);
}

// A value its reader cannot take (another kind, a number beyond its range, a value of the wrong
// SQL type under a right-looking kind) is moved aside with its kind and value as stored, and the
// reader gets its default; an unreadable read is never silent.
TEST_F(PrefsStoreTest, UnreadableValueIsMovedAsideWithItsOriginalValue) {
  struct Case {
    const char* what;
    const char* insert;  // the row under key 'k', as SQL values (kind, value)
    const char* asKind;
    const char* storedType;  // typeof(value) of the copy kept aside
  };
  // The range cases sit just outside the limits: 2147483648 is one above the largest 32-bit int,
  // -2147483649 one below the smallest, and 1e300 far beyond the float maximum of about 3.4e38.
  const Case cases[] = {
      {"an int read as a float", "'int', 5", "float", "integer"},
      {"an int read as a string", "'int', 5", "string", "integer"},
      {"a float read as an int", "'float', 2.5", "int", "real"},
      {"a string read as an int", "'string', '7'", "int", "text"},
      {"a string read as a float", "'string', '7'", "float", "text"},
      {"an int beyond 32 bits", "'int', 2147483648", "int", "integer"},
      {"an int below 32 bits", "'int', -2147483649", "int", "integer"},
      {"a float beyond float range", "'float', 1e300", "float", "real"},
      {"an int kind holding text", "'int', 'lots'", "int", "text"},
      {"an int kind holding a real", "'int', 2.5", "int", "real"},
      {"a kind nobody writes", "'blob', 3", "int", "integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir here;
    const std::string p = here.file("prefs.sqlite");
    { PrefsStore create(p); }
    {
      // The store that made the table is closed by now. The row goes in as plain SQL because the
      // setters could not write such mismatches of kind and value.
      auto db = openRaw(p);
      ASSERT_EQ(sqlite3_exec(db.get(), (std::string("INSERT INTO prefs VALUES('k', ") + c.insert + ")").c_str(),
                             nullptr, nullptr, nullptr), SQLITE_OK);
    }
    std::string before;
    {
      auto db = openRaw(p);
      // Taken as one string, for example "int|integer|5", so the copy has to match in kind, SQL
      // type and value at once. at(0) throws if the insert left no row.
      before = rows(db.get(), "SELECT kind, typeof(value), value FROM prefs WHERE key = 'k'").at(0);
    }
    PrefsStore store(p);
    // Made after the store is open, so a message from opening would not be counted against the
    // read.
    LogCapture log;
    const std::string kind = c.asKind;
    if (kind == "int") {
      // The defaults -1, -1.5 and "def" differ from the stored values, so a default cannot be
      // mistaken for a converted value.
      EXPECT_EQ(store.getInt("k", -1), -1);
    } else if (kind == "float") {
      EXPECT_EQ(store.getFloat("k", -1.5f), -1.5f);
    } else {
      EXPECT_EQ(store.getString("k", "def"), "def");
    }
    EXPECT_EQ(log.problems().size(), 1u);
    EXPECT_FALSE(store.hasKey("k"));  // read again, it is plainly missing: no second copy, no second line
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(log.problems().size(), 1u);
    auto db = openRaw(p);
    EXPECT_EQ(rows(db.get(), "SELECT kind, typeof(value), value FROM prefs WHERE key = 'k.corrupt'"),
              std::vector<std::string>{before});
    // Checks the table of cases itself. The value column has no declared type, so SQLite keeps '7'
    // as text and 2.5 as a real without converting them.
    EXPECT_NE(before.find(c.storedType), std::string::npos) << before;
  }
}

// Every record kept aside keeps its own copy: a second bad value does not overwrite the first, and
// the same value kept twice is one copy.
TEST_F(PrefsStoreTest, KeptAsideCopiesAreNumberedAndNeverOverwritten) {
  PrefsStore store(path);
  store.setString("DATABASE", "{broken");
  // The call returns the key of the copy. The first copy has no number and the next different
  // value gets "-2", so 12 goes to DATABASE.corrupt-2 and "{also broken" to DATABASE.corrupt-3.
  EXPECT_EQ(store.keepAside("DATABASE"), "DATABASE.corrupt");
  EXPECT_EQ(store.keepAside("DATABASE"), "DATABASE.corrupt");  // same value: the copy already exists
  store.setInt("DATABASE", 12);
  EXPECT_EQ(store.keepAside("DATABASE"), "DATABASE.corrupt-2");
  store.setString("DATABASE", "{also broken");
  EXPECT_EQ(store.keepAside("DATABASE"), "DATABASE.corrupt-3");
  // With nothing to copy, the returned name is empty.
  EXPECT_EQ(store.keepAside("missing"), "");
  EXPECT_EQ(store.getString("DATABASE.corrupt"), "{broken");
  EXPECT_EQ(store.getInt("DATABASE.corrupt-2"), 12);
  EXPECT_EQ(store.getString("DATABASE.corrupt-3"), "{also broken");
  EXPECT_EQ(store.getString("DATABASE"), "{also broken");  // a copy, the original stays
}

TEST_F(PrefsStoreTest, MissingKeysDeleteAndDeleteAll) {
  PrefsStore store(path);
  EXPECT_FALSE(store.hasKey("coin"));
  EXPECT_EQ(store.getInt("coin", 9), 9);
  EXPECT_EQ(store.getFloat("coin", 0.5f), 0.5f);
  EXPECT_EQ(store.getString("coin", "none"), "none");

  store.setInt("coin", 1);
  store.setInt("gem", 2);
  store.setString("name", "Pip");
  // gem and name stay behind, so a delete that took more than its own key would show below.
  store.deleteKey("coin");
  store.deleteKey("never-there");
  EXPECT_FALSE(store.hasKey("coin"));
  EXPECT_TRUE(store.hasKey("gem"));
  EXPECT_TRUE(store.ok()) << store.lastError();

  store.deleteAll();
  EXPECT_FALSE(store.hasKey("gem"));
  EXPECT_FALSE(store.hasKey("name"));
  store.setInt("gem", 3);  // still usable afterwards
  EXPECT_EQ(store.getInt("gem"), 3);
}

TEST_F(PrefsStoreTest, OddKeysAndValuesRoundTripAsData) {
  // Quotes, SQL text, parameter markers, an empty key, UTF-8 and a very long key. The NUL entry
  // states its length, 3 + 1 + 6 = 10, because a string built from the bare literal would end
  // after "nul".
  const std::string odd[] = {
      "it's",
      "\"quoted\"",
      "'; DROP TABLE prefs; --",
      "\"); DELETE FROM prefs; --",
      "?1 ?2 :name @x $y",
      "",
      "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8C\xB4",
      std::string("nul\0inside", 10),
      std::string(10000, 'k'),
  };
  {
    PrefsStore store(path);
    for (const std::string& s : odd) {
      // The value repeats the key and adds "|value", so the odd bytes pass through both columns
      // and a value found under the wrong key is noticed.
      store.setString(s, s + "|value");
      ASSERT_TRUE(store.ok()) << store.lastError();
    }
  }
  PrefsStore store(path);
  for (const std::string& s : odd) {
    // Cut to 40 characters to keep the 10000-letter key out of failure messages.
    SCOPED_TRACE(s.substr(0, 40));
    EXPECT_EQ(store.getString(s, "missing"), s + "|value");
  }
  store.deleteKey("'; DROP TABLE prefs; --");
  EXPECT_FALSE(store.hasKey("'; DROP TABLE prefs; --"));
  EXPECT_TRUE(store.hasKey("it's"));
  auto db = openRaw(path);
  // Nine keys less the deleted one leave 8 rows. A key cut short at its NUL or merged with another
  // would change the count or fail a read above.
  EXPECT_EQ(rows(db.get(), "SELECT count(*) FROM prefs"), std::vector<std::string>{std::to_string(std::size(odd) - 1)});
}

namespace {

// A real database whose b-tree pages are overwritten, as a bad sector or a torn copy leaves it.
void writeDamagedDatabase(const std::string& path) {
  {
    // 500 rows with 200-digit values come to roughly 100 kB, far more than the 8192 bytes needed
    // below. The connection closes with this scope, before the file is read as bytes.
    auto db = openRaw(path);
    sqlite3_exec(db.get(),
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                 "INSERT INTO prefs SELECT 'key' || i, 'string', printf('%0200d', i) FROM n;",
                 nullptr, nullptr, nullptr);
  }
  std::string bytes = readBytes(path);
  ASSERT_GT(bytes.size(), 8192u);
  // With SQLite's usual 4096-byte pages this overwrites the second page. The first, with header
  // and schema, stays intact, so the file still looks like a database and the damage appears when
  // its content is read.
  for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5);
  writeBytes(path, bytes);
}

// A sound database that SQLite opens without complaint; its columns are the one thing that shows
// it is not a prefs store.
void writeForeignDatabase(const std::string& path) {
  auto db = openRaw(path);
  sqlite3_exec(db.get(), "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('a', 1);", nullptr,
               nullptr, nullptr);
}

}  // namespace

TEST_F(PrefsStoreTest, UnusableFileIsKeptAsideAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"text, not a database", [](const std::string& p) { writeBytes(p, "coin=10\nsession=2\n"); }},
      {"random bytes longer than a page", [](const std::string& p) { writeBytes(p, std::string(9000, '\x7f')); }},
      {"damaged pages", writeDamagedDatabase},
      {"a prefs table with other columns", writeForeignDatabase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir here;
    const std::string p = here.file("prefs.sqlite");
    c.make(p);
    // Read before the store opens, as the reference for the copy kept aside.
    const std::string before = readBytes(p);

    LogCapture log;
    {
      PrefsStore store(p);
      EXPECT_TRUE(store.ok()) << store.lastError();
      EXPECT_FALSE(store.usingFallback());
      EXPECT_FALSE(store.hasKey("coin"));
      store.setInt("coin", 10);
      EXPECT_EQ(store.getInt("coin"), 10);
    }
    const auto problems = log.problems();
    // One message for the whole recovery, and it has to name both the original path and the new
    // file.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("[error]"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(p), std::string::npos) << problems[0];

    const auto aside = filesStartingWith(here.path(), "prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // The whole name has to match: eight digits, a hyphen, six digits. A further suffix would fail
    // here.
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})"))) << aside[0];
    EXPECT_NE(problems[0].find(aside[0]), std::string::npos) << problems[0];
    EXPECT_EQ(readBytes(here.file(aside[0])), before);  // the player's bytes, untouched
    EXPECT_EQ(PrefsStore(p).getInt("coin"), 10);  // the fresh store persists
  }
}

TEST_F(PrefsStoreTest, StaleJournalGoesAsideWithTheBrokenFile) {
  writeBytes(path, "not a database at all, but long enough to look like a header");
  writeBytes(path + "-wal", "stale log");
  PrefsStore store(path);
  const auto aside = filesStartingWith(dir.path(), "prefs.sqlite.corrupt-");
  // The count is left open because the log kept beside the file matches the prefix as well.
  ASSERT_FALSE(aside.empty());
  const std::string log = dir.file(aside[0] + "-wal");
  ASSERT_TRUE(std::filesystem::exists(log)) << "the log was not kept beside " << aside[0];
  EXPECT_EQ(readBytes(log), "stale log");
  // The fresh store may have a log of its own at this path or none, which reads as "". So the
  // content is compared and not the existence.
  EXPECT_NE(readBytes(path + "-wal"), "stale log");  // not left to be replayed into the fresh store
  store.setInt("coin", 1);
  EXPECT_EQ(store.getInt("coin"), 1);
  EXPECT_TRUE(store.ok()) << store.lastError();
}

TEST_F(PrefsStoreTest, SecondBreakageInTheSameSecondGetsItsOwnName) {
  for (int i = 0; i < 2; ++i) {
    // The second pass overwrites the fresh database made by the first, so the store meets a broken
    // file again, normally within the same second.
    writeBytes(path, "broken " + std::to_string(i));
    PrefsStore store(path);
  }
  const auto aside = filesStartingWith(dir.path(), "prefs.sqlite.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents{readBytes(dir.file(aside[0])), readBytes(dir.file(aside[1]))};
  // Names need not sort in order of age, so the contents are compared as a sorted pair. The test
  // also holds when the clock ticks over between the passes.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1"}));
}

TEST_F(PrefsStoreTest, NoUsableFileFallsBackToMemoryAndKeepsWorking) {
  // SQLite does not create missing folders, so neither opening nor creating the file can succeed
  // here.
  const std::string nowhere = dir.file("missing-dir/prefs.sqlite");
  LogCapture log;
  PrefsStore store(nowhere);
  EXPECT_TRUE(store.usingFallback());
  // ok() reports the failed open until another call replaces that result, while usingFallback()
  // describes where the values live. That is why ok() is true further down although the store is
  // still in memory.
  EXPECT_FALSE(store.ok());
  EXPECT_NE(store.lastError().find(nowhere), std::string::npos) << store.lastError();
  const auto problems = log.problems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("in memory"), std::string::npos) << problems[0];

  EXPECT_EQ(store.getInt("coin", 4), 4);
  store.setInt("coin", 12);
  store.setString("name", "Pip");
  EXPECT_EQ(store.getInt("coin"), 12);
  EXPECT_EQ(store.getString("name"), "Pip");
  EXPECT_TRUE(store.ok());  // the calls themselves succeed
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing-dir")));
}

TEST_F(PrefsStoreTest, FileLockedByAnotherProcessIsLeftAlone) {
  // A rollback-journal database held under an exclusive lock: the store cannot even read it.
  auto other = openRaw(path);
  // coin is committed before BEGIN EXCLUSIVE, gem stays inside the open transaction. In
  // rollback-journal mode the exclusive lock shuts out readers too, which it would not do in WAL
  // mode. This second connection plays the other process.
  ASSERT_EQ(sqlite3_exec(other.get(),
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
                         "INSERT INTO prefs VALUES('coin', 'int', 5); BEGIN EXCLUSIVE;"
                         "INSERT INTO prefs VALUES('gem', 'int', 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    PrefsStore store(path);
    EXPECT_TRUE(store.usingFallback());
    EXPECT_NE(store.lastError().find("another process"), std::string::npos) << store.lastError();
  }
  // A lock is not damage: moving the file away would take it from the connection that is still
  // writing to it.
  EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.sqlite.corrupt-").empty());
  // The lock ends here, so the next store can read the file and finds both coin and the newly
  // committed gem.
  ASSERT_EQ(sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  other.reset();
  PrefsStore store(path);
  EXPECT_EQ(store.getInt("coin"), 5);
  EXPECT_EQ(store.getInt("gem"), 1);
}

TEST_F(PrefsStoreTest, RefusedSetIsReportedAndKeepsTheOldValue) {
  PrefsStore store(path);
  store.setFloat("volume", 0.5f);
  LogCapture log;
  // SQLite turns a NaN into NULL, which the NOT NULL value column does not take.
  store.setFloat("volume", std::nanf(""));
  EXPECT_FALSE(store.ok());
  EXPECT_NE(store.lastError().find("volume"), std::string::npos) << store.lastError();
  EXPECT_EQ(log.problems().size(), 1u);
  EXPECT_EQ(store.getFloat("volume"), 0.5f);
  EXPECT_TRUE(store.ok());  // ok() follows the latest call
  EXPECT_FALSE(store.lastError().empty());  // the message stays for whoever asks later
}

// The child sets values and reports each returned set through a pipe; the parent kills it without
// warning and then expects every reported value in the file.
TEST_F(PrefsStoreTest, EveryReturnedSetSurvivesAKillOfTheProcess) {
  // Far more sets than the parent waits for, so the child should still be writing when the kill
  // arrives; the parent stops waiting after 300 reports.
  constexpr int kSets = 100000;
  constexpr int kWaitFor = 300;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    close(fds[0]);
    // Opened after the fork, because an SQLite connection must not be carried into a child
    // process.
    PrefsStore store(path);
    for (int i = 0; i < kSets; ++i) {
      // The value follows from the index, key-10 holding 71 for example, so a value under the
      // wrong key counts as lost too.
      store.setInt("key-" + std::to_string(i), i * 7 + 1);
      const int done = i + 1;
      // Reported after setInt has returned, so the number read by the parent covers finished sets.
      // _exit leaves without running the test program's cleanup a second time.
      if (write(fds[1], &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(2);
    }
    // Keeps the child from ending normally, since closing the store could save what the sets
    // themselves had not.
    for (;;) pause();
  }
  // The parent's copy of the write end must be closed, or the reads after the kill would wait for
  // ever instead of reaching end of file.
  close(fds[1]);
  int done = 0, n = 0;
  while (done < kWaitFor && read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) done = n;
  kill(pid, SIGKILL);
  int status = 0;
  // Once the child is reaped, its file locks are gone and the store below can open the database.
  waitpid(pid, &status, 0);
  // Sets reported after our last read but before the kill had returned too.
  while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) done = n;
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";
  ASSERT_GE(done, kWaitFor);

  PrefsStore store(path);
  ASSERT_TRUE(store.ok()) << store.lastError();
  std::vector<int> lost;
  for (int i = 0; i < done; ++i) {
    // The default -1 cannot equal i * 7 + 1, which is at least 1, so a missing key counts as lost.
    if (store.getInt("key-" + std::to_string(i), -1) != i * 7 + 1) lost.push_back(i);
  }
  // The message is built only when the check fails, so lost.front() is not reached with an empty
  // list.
  EXPECT_TRUE(lost.empty()) << lost.size() << " of " << done << " returned sets lost, first key-" << lost.front();
  // The set that was under way may or may not have landed, but never half.
  const std::string next = "key-" + std::to_string(done);
  // The child reports i + 1, so after a report of 300 the set under way is key-300, and if present
  // it must hold 2101.
  if (store.hasKey(next)) {
    EXPECT_EQ(store.getInt(next), done * 7 + 1);
  }
}

TEST(PrefsFacade, TalksToTheRunningEnginesStore) {
  TempDir data;
  engine::EngineConfig cfg;
  cfg.dataDir = data.path();
  cfg.contentDir = PI_SOURCE_CONTENT_DIR;
  auto eng = std::make_unique<engine::Engine>(cfg);
  // The static calls name no engine; reading "name" back through eng->prefs() shows that they
  // reach this one's store.
  engine::Prefs::setInt("coin", 7);
  engine::Prefs::setFloat("volume", 0.25f);
  engine::Prefs::setString("name", "Pip");
  EXPECT_EQ(engine::Prefs::getInt("coin"), 7);
  EXPECT_EQ(engine::Prefs::kindOf("volume"), "float");
  EXPECT_EQ(eng->prefs().getString("name"), "Pip");
  engine::Prefs::deleteKey("name");
  EXPECT_FALSE(engine::Prefs::hasKey("name"));

  // The engine is still running, so the values must be visible to another reader without the store
  // being closed first.
  const auto stored = testing_support::readPrefs(data.path());  // what the device holds, read by another reader
  ASSERT_EQ(stored.count("coin"), 1u);
  EXPECT_EQ(stored.at("coin").kind, "int");
  EXPECT_EQ(stored.at("coin").value, "7");
  EXPECT_EQ(stored.count("name"), 0u);
}

TEST(PrefsFacade, WithoutAnEngineReadsGiveDefaults) {
  // An engine left alive by another test would answer the calls below and make the result
  // meaningless.
  ASSERT_EQ(engine::World::active(), nullptr);
  // Dropped, not kept for later: the next read gives its default 11 and not 3.
  engine::Prefs::setInt("coin", 3);
  EXPECT_EQ(engine::Prefs::getInt("coin", 11), 11);
  EXPECT_EQ(engine::Prefs::getString("name", "none"), "none");
  EXPECT_FALSE(engine::Prefs::hasKey("coin"));
  EXPECT_EQ(engine::Prefs::kindOf("coin"), std::nullopt);
}

// ---- The device refusing writes: the file stays, the run goes on from memory ----

namespace {

// A VFS over the default one whose writes fail with "disk full" while `full` is set, as a device
// out of space does.
struct FullDisk {
  // The state is static because SQLite takes plain function pointers, which the lambdas below can
  // become only without captures. It is therefore shared, and one FullDisk may exist at a time.
  static inline bool full = false;
  static inline sqlite3_vfs* real = nullptr;
  static inline sqlite3_vfs vfs{};
  static inline sqlite3_io_methods methods{};

  struct File {
    // Must come first: SQLite sees the block as a plain sqlite3_file and the callbacks cast it
    // back to File.
    sqlite3_file base;
    sqlite3_file* inner;
  };
  static sqlite3_file* in(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

  FullDisk() {
    real = sqlite3_vfs_find(nullptr);
    // Copying the real VFS keeps its path, delete and time functions; what changes below is the
    // name, the file size and the open.
    vfs = *real;
    vfs.zName = "pi-full-disk";
    // SQLite allocates this many bytes per open file: the wrapper first, then the real VFS's own
    // file object, which xOpen finds at file + 1.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
      auto* file = reinterpret_cast<File*>(f);
      file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
      const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
      // SQLite calls xClose whenever pMethods is set, even after a failed open. Copying the null
      // of an unopened inner file prevents a close through a null table.
      file->base.pMethods = file->inner->pMethods ? &methods : nullptr;
      return rc;
    };
    // Version 3 tells SQLite that the shared-memory and fetch methods are present; WAL mode
    // normally needs the former.
    methods.iVersion = 3;
    methods.xClose = [](sqlite3_file* f) { return in(f)->pMethods->xClose(in(f)); };
    methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return in(f)->pMethods->xRead(in(f), b, n, o); };
    methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      // Writes alone are refused. Reads, locks and shared memory go on working, so a store can
      // still open and read an existing file.
      return full ? SQLITE_FULL : in(f)->pMethods->xWrite(in(f), b, n, o);
    };
    methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return in(f)->pMethods->xTruncate(in(f), s); };
    methods.xSync = [](sqlite3_file* f, int fl) { return in(f)->pMethods->xSync(in(f), fl); };
    methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return in(f)->pMethods->xFileSize(in(f), s); };
    methods.xLock = [](sqlite3_file* f, int l) { return in(f)->pMethods->xLock(in(f), l); };
    methods.xUnlock = [](sqlite3_file* f, int l) { return in(f)->pMethods->xUnlock(in(f), l); };
    methods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return in(f)->pMethods->xCheckReservedLock(in(f), r); };
    methods.xFileControl = [](sqlite3_file* f, int op, void* a) { return in(f)->pMethods->xFileControl(in(f), op, a); };
    methods.xSectorSize = [](sqlite3_file* f) { return in(f)->pMethods->xSectorSize(in(f)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* f) { return in(f)->pMethods->xDeviceCharacteristics(in(f)); };
    methods.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
      return in(f)->pMethods->xShmMap(in(f), p, s, e, m);
    };
    methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return in(f)->pMethods->xShmLock(in(f), o, n, fl); };
    methods.xShmBarrier = [](sqlite3_file* f) { in(f)->pMethods->xShmBarrier(in(f)); };
    methods.xShmUnmap = [](sqlite3_file* f, int d) { return in(f)->pMethods->xShmUnmap(in(f), d); };
    methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return in(f)->pMethods->xFetch(in(f), o, n, p); };
    methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return in(f)->pMethods->xUnfetch(in(f), o, p); };
    // The 1 makes this the default VFS, used by connections opened from here on without naming
    // one. Those already open keep the real one.
    sqlite3_vfs_register(&vfs, 1);
  }
  ~FullDisk() {
    // The flag is static and would otherwise stay set for the next test. Stores declared after the
    // FullDisk are destroyed before it, so their files close while the VFS is still registered.
    full = false;
    sqlite3_vfs_unregister(&vfs);
  }
};

// Runs `body` in a child process that cannot override file modes (root drops to nobody); returns
// the child's exit code (0 when its checks passed). Failed checks print to stderr.
int inUnprivilegedChild(const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    // The group goes first, because after setuid the process may no longer change it. Exit code 3
    // sets this failure apart from a failed check, which gives 1.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    // The body's own objects are destroyed when it returns, but _exit skips the parent's copies,
    // such as a TempDir that would delete the folder under test.
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A gtest failure recorded in the child would not reach the parent, so the check prints and
// returns false, which becomes exit code 1. It fits only in a function returning bool.
#define CHILD_CHECK(cond)                                                    \
  if (!(cond)) {                                                             \
    std::fprintf(stderr, "child check failed at line %d: %s\n", __LINE__, #cond); \
    return false;                                                            \
  }

std::string integrity(const std::string& p) {
  auto db = openRaw(p);
  auto r = rows(db.get(), "PRAGMA integrity_check");
  return r.empty() ? "" : r[0];
}

}  // namespace

TEST_F(PrefsStoreTest, DiskFullKeepsTheStoreAndWritesBackWhenSpaceReturns) {
  {
    PrefsStore store(path);
    store.setInt("CurrentLevel", 7);
    store.setInt("coin", 191);
  }
  // Made after the first store has closed, so the starting values were written through the real
  // VFS.
  FullDisk disk;
  FullDisk::full = true;
  {
    LogCapture log;
    PrefsStore store(path);
    EXPECT_EQ(store.getInt("coin"), 191);
    store.setInt("coin", 200);  // refused by the disk: the run goes on from memory
    EXPECT_TRUE(store.usingFallback());
    EXPECT_EQ(store.getInt("coin"), 200);
    EXPECT_EQ(store.getInt("CurrentLevel"), 7);  // the rest of the file came along
    // Set while in memory and not again later, so finding 8 in the file at the end proves that the
    // write-back took place.
    store.setInt("CurrentLevel", 8);
    store.deleteKey("gone");
    EXPECT_FALSE(store.retryFile());  // still full
    ASSERT_FALSE(log.problems().empty());
    EXPECT_NE(log.problems().back().find("in place"), std::string::npos) << log.problems().back();

    FullDisk::full = false;
    EXPECT_TRUE(store.retryFile());
    EXPECT_FALSE(store.usingFallback());
    // The write-back alone would leave 200; finding 201 at the end shows that later sets go to the
    // file again.
    store.setInt("coin", 201);  // and on the file again
  }
  // A full disk says nothing against the file, so it must not be moved aside as a broken one is.
  EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.sqlite.corrupt").empty());
  PrefsStore again(path);
  EXPECT_EQ(again.getInt("coin"), 201);
  EXPECT_EQ(again.getInt("CurrentLevel"), 8);
  EXPECT_EQ(integrity(path), "ok");
}

TEST_F(PrefsStoreTest, ChangesMadeWhileTheDiskIsFullAreSavedWhenTheStoreCloses) {
  FullDisk disk;
  FullDisk::full = true;
  {
    PrefsStore store(path);  // a first run on a full disk: no file could be made
    EXPECT_TRUE(store.usingFallback());
    store.setInt("coin", 10);
    store.setString("DATABASE", "{}");
    // Space returns just before the store closes and retryFile() is not called, so the destructor
    // alone is left to save the values.
    FullDisk::full = false;
  }  // closing writes back what the run changed
  PrefsStore again(path);
  EXPECT_FALSE(again.usingFallback());
  EXPECT_EQ(again.getInt("coin"), 10);
  EXPECT_EQ(again.getString("DATABASE"), "{}");
}

TEST_F(PrefsStoreTest, ReadOnlyStoreOrFolderIsLeftInPlaceAndReadFromMemory) {
  struct Case {
    const char* what;
    const char* chmodTarget;  // "file" or "dir"
  };
  for (const Case c : {Case{"read-only file", "file"}, Case{"read-only folder", "dir"}}) {
    SCOPED_TRACE(c.what);
    TempDir here;
    // The child may run as nobody, who needs permission to enter the folder.
    std::filesystem::permissions(here.path(), std::filesystem::perms(0755));
    const std::string p = here.file("prefs.sqlite");
    {
      PrefsStore store(p);
      store.setInt("coin", 191);
      store.setInt("CurrentLevel", 12);
    }
    const std::string target = std::string(c.chmodTarget) == "file" ? p : here.path();
    // For "file" the mode ends as 0444. For "dir" the file goes back to 0644 and the folder
    // becomes 0555, where SQLite cannot create its -wal and -shm files beside the database.
    std::filesystem::permissions(p, std::filesystem::perms(0444));
    if (target != p) std::filesystem::permissions(p, std::filesystem::perms(0644));
    std::filesystem::permissions(target, std::filesystem::perms(target == p ? 0444 : 0555));
    const std::string before = readBytes(p);
    const int rc = inUnprivilegedChild([&] {
      PrefsStore store(p);
      CHILD_CHECK(store.usingFallback());
      CHILD_CHECK(store.getInt("coin") == 191);
      CHILD_CHECK(store.getInt("CurrentLevel") == 12);
      // Held in memory for this child alone; the parent must still find 191 afterwards.
      store.setInt("coin", 250);
      CHILD_CHECK(store.getInt("coin") == 250);
      CHILD_CHECK(store.lastError().find("in place") != std::string::npos);
      return true;
    });
    EXPECT_EQ(rc, 0);
    // The folder comes first, as it must be writable again for the TempDir to be removed.
    std::filesystem::permissions(here.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(p, std::filesystem::perms(0644));
    // Compared before the parent opens a store of its own, which could change the file's bytes.
    EXPECT_EQ(readBytes(p), before);
    EXPECT_TRUE(filesStartingWith(here.path(), "prefs.sqlite.corrupt").empty());
    EXPECT_EQ(PrefsStore(p).getInt("coin"), 191);
  }
}

TEST_F(PrefsStoreTest, FileSizeLimitLeavesTheStoreSound) {
  {
    PrefsStore store(path);
    store.setInt("coin", 191);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);  // as the game does: a write past the limit fails instead of killing
    struct rlimit lim{};
    // 64 KiB per file against 200 × 4096 = 819200 bytes of values, so the limit is certain to be
    // reached. It is set in the child, so the test program itself is not bound by it.
    lim.rlim_cur = lim.rlim_max = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &lim);
    PrefsStore store(path);
    const std::string big(4096, 'x');
    for (int i = 0; i < 200; ++i) store.setString("big-" + std::to_string(i), big);
    if (!store.usingFallback()) _exit(4);                 // the limit was hit
    if (store.getInt("coin") != 191) _exit(5);            // and the run went on with the player's values
    // The last value written, long after the limit was reached, so it must come from memory. The
    // separate exit codes 4, 5 and 6 tell the parent which check failed.
    if (store.getString("big-199") != big) _exit(6);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // False when a signal ended the child, as SIGXFSZ would without the ignore above.
  ASSERT_TRUE(WIFEXITED(status)) << "the child was killed";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.sqlite.corrupt").empty());
  // The write that hit the limit may have been cut off partway, so the structure is checked as
  // well as the old value.
  EXPECT_EQ(integrity(path), "ok");
  EXPECT_EQ(PrefsStore(path).getInt("coin"), 191);
}
