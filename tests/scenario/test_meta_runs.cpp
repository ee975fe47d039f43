// The island and the chapters on the real binary: what a purchase writes survives the game being
// killed outright, as a phone kills an app in the background.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/engine_fixture.h"
#include "tests/support/game_run.h"

using namespace testing_support;

namespace {

// Seeding and checking both go straight to the run's prefs database: this writes one row and
// record reads it back as JSON. The test gives the player coins this way, starts a scripted game
// as a child process, polls the record until the purchase shows, kills the child and reads the
// record again after another launch. The prefs table must already exist, so a game run has to come
// first.
void writePref(const std::string& dir, const std::string& key, const std::string& kind, const std::string& value) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/prefs.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)", -1, &st, nullptr), SQLITE_OK);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, kind.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 3, value.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// A missing key gives null and malformed text gives a discarded value instead of an exception, so
// callers check is_object() before indexing.
nlohmann::json record(const std::string& dir, const std::string& key) {
  auto p = readPrefs(dir);
  auto it = p.find(key);
  return it == p.end() ? nlohmann::json() : nlohmann::json::parse(it->second.value, nullptr, false);
}

}  // namespace

TEST(MetaRuns, ABuildingBoughtSurvivesTheGameBeingKilled) {
  TempDir dir;
  ASSERT_EQ(runGame({"--headless", "--data-dir", dir.path(), "--frames", "150"}).exitCode, 0);
  nlohmann::json progress = record(dir.path(), "DataMap_Building");
  ASSERT_TRUE(progress.is_object());
  progress["coin"] = 100;
  writePref(dir.path(), "DataMap_Building", "string", progress.dump());
  // The closing 600-second wait keeps the game running well beyond the polling below, so it does
  // not finish by itself first.
  writeFile(dir.file("buy.txt"), "wait 3\nclick btnBuilding\nwait 0.5\nclick BtnBuy0_0\nwait 3.5\nclick BtnSelectOption\nwait 600\n");

  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(PI_GAME_BINARY, PI_GAME_BINARY, "--headless", "--data-dir", dir.path().c_str(), "--script",
          dir.file("buy.txt").c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit ends the child without running the test process's exit
    // handlers.
    _exit(127);
  }
  // Kill it the moment the purchase is on disk.
  bool bought = false;
  // At most 600 sleeps of 50 ms, so about 30 seconds plus the reads.
  for (int i = 0; i < 600 && !bought; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    nlohmann::json p = record(dir.path(), "DataMap_Building");
    bought = p.is_object() && p["Dataunlockitem"][0]["unlockitem"][0] == true;
  }
  // Killing and reaping come before the assertions, so a failed one leaves no game running.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(bought) << "the purchase never reached the store";
  EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended before it could be killed";

  RunResult r = runGame({"--headless", "--data-dir", dir.path(), "--frames", "150"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  nlohmann::json after = record(dir.path(), "DataMap_Building");
  EXPECT_EQ(after["coin"], 85);  // the first plot costs 15
  EXPECT_EQ(after["Dataunlockitem"][0]["item_cur"], 1);
  EXPECT_EQ(after["Dataunlockitem"][0]["unlockitem"][0], true);
}
