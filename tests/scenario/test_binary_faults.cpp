// The real game binary under the faults a device brings: signals, a second copy on the same data,
// pointer input far off the screen, and data dirs it cannot write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <filesystem>
#include <thread>

#include "tests/support/engine_fixture.h"
#include "tests/support/game_run.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The game started in the background, headless, on `dataDir`; its output goes to `<dataDir>.out`.
pid_t startGame(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    std::string bin = PI_GAME_BINARY;
    argv.push_back(bin.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// Waits until the running game has written `key` to its store (it is past its start), at most 60 s.
bool waitForKey(const std::string& dataDir, const std::string& key) {
  for (int i = 0; i < 600; ++i) {
    if (readPrefs(dataDir).count(key)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace

// A phone closing the app runs the quit path; so do SIGTERM and SIGINT, which is how a desktop
// session or a test harness ends the game.
TEST(GameBinaryFaults, SigtermAndSigintEndTheRunThroughTheQuitPath) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir dir;
    const pid_t pid = startGame({"--headless", "--data-dir", dir.path(), "--frames", "2000000"});
    ASSERT_TRUE(waitForKey(dir.path(), "cpa_count_sesion"));
    EXPECT_EQ(readPrefs(dir.path()).count("time_play"), 0u);  // written only at pause and quit
    kill(pid, sig);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the quit path";
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    const auto prefs = readPrefs(dir.path());
    EXPECT_EQ(prefs.count("time_play"), 1u);
    EXPECT_EQ(prefs.count("DataMap_Building"), 1u);
  }
}

TEST(GameBinaryFaults, ASecondGameOnTheSameDataDirSaysSoAndDoesNotStart) {
  TempDir dir;
  const pid_t first = startGame({"--headless", "--data-dir", dir.path(), "--frames", "2000000"});
  ASSERT_TRUE(waitForKey(dir.path(), "cpa_count_sesion"));
  const RunResult second = runGame({"--headless", "--data-dir", dir.path(), "--frames", "5"});
  EXPECT_EQ(second.exitCode, 3) << second.output;
  EXPECT_NE(second.output.find("another game is already running"), std::string::npos) << second.output;
  EXPECT_EQ(readPrefs(dir.path()).at("cpa_count_sesion").value, "1");  // the second one touched nothing
  kill(first, SIGTERM);
  int status = 0;
  waitpid(first, &status, 0);
  // Once the first has ended (even killed), the lock is gone with it.
  const RunResult third = runGame({"--headless", "--data-dir", dir.path(), "--frames", "5"});
  EXPECT_EQ(third.exitCode, 0) << third.output;
  EXPECT_EQ(readPrefs(dir.path()).at("cpa_count_sesion").value, "2");
}

TEST(GameBinaryFaults, AStrokeFarOffTheScreenIsPulledOntoIt) {
  TempDir dir;
  writeFile(dir.file("far.txt"),
            "wait 2.5\npress 0 0\nmove 1e9 1e9\nmove -1e9 1e9\nmove 3.4e38 -3.4e38\nrelease\n"
            "press 1e9 -1e9\nmove 0 0\nrelease\nwait 1\n");
  const RunResult r = runGame({"--headless", "--data-dir", dir.file("data"), "--script", dir.file("far.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The store stays where it is, whatever the device refuses; the game starts and plays on.
TEST(GameBinaryFaults, UnwritableDataStillStartsAndKeepsTheStore) {
  // A data dir that is a file: nothing can be kept, the game still runs.
  {
    TempDir dir;
    writeFile(dir.file("data"), "a file, not a folder");
    const RunResult r = runGame({"--headless", "--data-dir", dir.file("data"), "--frames", "150"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("in memory"), std::string::npos) << r.output;
  }
  // A file-size limit smaller than what the run writes.
  {
    TempDir dir;
    ASSERT_EQ(runGame({"--headless", "--data-dir", dir.path(), "--frames", "150"}).exitCode, 0);
    const auto before = readPrefs(dir.path());
    const RunResult r = runGame({"--headless", "--data-dir", dir.path(), "--frames", "150"}, {});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string limited = "ulimit -f 8; exec env SDL_AUDIODRIVER=dummy " + shellQuote(PI_GAME_BINARY) +
                                " --headless --data-dir " + shellQuote(dir.path()) + " --frames 150 >/dev/null 2>&1";
    const int rc = std::system(("bash -c " + shellQuote(limited)).c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << rc;
    for (const auto& e : fs::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
    const auto after = readPrefs(dir.path());
    EXPECT_EQ(after.at("DataMap_Building").value.empty(), false);
    EXPECT_GE(std::stoi(after.at("cpa_count_sesion").value), std::stoi(before.at("cpa_count_sesion").value));
  }
}

namespace {

// The pointer script that plays the main sequence from `level` on for `count` levels with each
// level's solution, pressing Next between them.
std::string solutionsFrom(int level, int count) {
  std::string script = "wait 2.5\n";  // the splash
  for (int n = level; n < level + count; ++n) {
    std::ifstream in(std::string(PI_SOURCE_CONTENT_DIR) + "/Levels/Level" + std::to_string(n) + ".json");
    if (!in) break;
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("solution") || !doc["solution"].is_string()) break;
    script += doc["solution"].get<std::string>() + "\nwait 3\nclick btnNext\nwait 2\n";
  }
  return script;
}

int intPref(const std::map<std::string, StoredPref>& prefs, const std::string& key, int def) {
  auto it = prefs.find(key);
  return it == prefs.end() ? def : std::stoi(it->second.value);
}

int coins(const std::map<std::string, StoredPref>& prefs) {
  auto it = prefs.find("DataMap_Building");
  if (it == prefs.end()) return 0;
  auto j = nlohmann::json::parse(it->second.value, nullptr, false);
  return j.is_object() && j.contains("coin") && j["coin"].is_number_integer() ? j["coin"].get<int>() : -1;
}

std::string integrityOf(const std::string& dir) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2((dir + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

}  // namespace

// The player's phone may end the game at any moment: a kill never loses what was stored before it
// and never damages the store, and the next start goes on from there.
TEST(GameBinaryFaults, KillsAtRandomMomentsOfAPlaythroughLoseNothingStored) {
  TempDir dir;
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMs(50, 3000);
  std::map<std::string, StoredPref> before;
  std::string trail;
  for (int run = 0; run < 16; ++run) {
    const int level = intPref(before, "CurrentLevel", 1);
    writeFile(dir.file("play.txt"), solutionsFrom(level, 3));
    const pid_t pid = startGame({"--headless", "--data-dir", dir.file("data"), "--script", dir.file("play.txt")});
    const int delay = delayMs(random);
    trail += " run " + std::to_string(run) + " from level " + std::to_string(level) + " killed after " +
             std::to_string(delay) + " ms;";
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    SCOPED_TRACE(trail);
    if (!before.empty() || fs::exists(dir.file("data/prefs.sqlite"))) {
      ASSERT_EQ(integrityOf(dir.file("data")), "ok");
    }
    const auto after = readPrefs(dir.file("data"));
    for (const auto& [key, pref] : before) {
      ASSERT_EQ(after.count(key), 1u) << "lost " << key;
      EXPECT_EQ(after.at(key).kind, pref.kind) << key;
    }
    for (const char* key : {"CurrentLevel", "MaxLevel", "cpa_count_sesion"})
      EXPECT_GE(intPref(after, key, 0), intPref(before, key, 0)) << key;
    EXPECT_GE(coins(after), coins(before));
    for (const auto& [key, pref] : after) EXPECT_EQ(key.find(".corrupt"), std::string::npos) << key;
    for (const auto& e : fs::directory_iterator(dir.file("data")))
      EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
    before = after;
  }
  // And a run to its end plays on from what the kills left.
  const int level = intPref(before, "CurrentLevel", 1);
  writeFile(dir.file("play.txt"), solutionsFrom(level, 1));
  const RunResult r = runGame({"--headless", "--data-dir", dir.file("data"), "--script", dir.file("play.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const auto last = readPrefs(dir.file("data"));
  EXPECT_GT(intPref(last, "MaxLevel", 1), level) << trail;
  EXPECT_GE(coins(last), coins(before));
}

// Counters read back at the top of their range stay there after one more start, win and payout;
// a stored number beyond 32 bits is kept aside and its default used.
TEST(GameBinaryFaults, CountersAtTheirLimitSaturateAndOversizedNumbersAreKeptAside) {
  TempDir dir;
  fs::create_directories(dir.file("data"));
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.file("data/prefs.sqlite")).c_str(), &db), SQLITE_OK);
    const std::string max = "2147483647";
    const std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
        "INSERT INTO prefs VALUES('cpa_count_sesion', 'int', " + max + ");"
        "INSERT INTO prefs VALUES('time_play', 'int', " + max + ");"
        "INSERT INTO prefs VALUES('count_rewardads', 'int', 4294967296);"
        "INSERT INTO prefs VALUES('DataMap_Building', 'string', '{\"session\":" + max + ",\"coin\":" + max + "}');"
        "INSERT INTO prefs VALUES('DATABASE', 'string', '{\"timePlay\":" + max + "}');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  writeFile(dir.file("play.txt"), solutionsFrom(1, 1) + "wait 40\n");  // pays the coins, plays a while
  const RunResult r = runGame({"--headless", "--data-dir", dir.file("data"), "--script", dir.file("play.txt")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto prefs = readPrefs(dir.file("data"));
  EXPECT_EQ(intPref(prefs, "cpa_count_sesion", 0), 2147483647);
  EXPECT_EQ(intPref(prefs, "time_play", 0), 2147483647);
  EXPECT_EQ(coins(prefs), 2147483647);
  const auto map = nlohmann::json::parse(prefs.at("DataMap_Building").value);
  EXPECT_EQ(map["session"], 2147483647);
  EXPECT_EQ(nlohmann::json::parse(prefs.at("DATABASE").value)["timePlay"], 2147483647);
  ASSERT_EQ(prefs.count("count_rewardads.corrupt"), 1u);
  EXPECT_EQ(prefs.at("count_rewardads.corrupt").value, "4294967296");
  EXPECT_NE(r.output.find("count_rewardads"), std::string::npos) << r.output;
}

namespace {

// A copy of the shipped content in `dir`, for a run that finds one of its files missing or damaged.
std::string copyOfContent(const TempDir& dir) {
  const std::string content = dir.file("content");
  fs::copy(PI_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
  return content;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// A content file that is missing or damaged on the device (the level's template or one of its
// pictures) is a log line naming it; the level cannot be built, so it is skipped (the next level
// is shown, with its quest: the same screen whatever the damage) and the game plays on without
// touching the player's store.
TEST(GameBinaryFaults, AMissingOrDamagedContentFileIsALogLineAndTheGamePlaysOn) {
  const std::string level1 = "Levels/Level1.json";
  const std::string picture = "art/levels/level1/background.svg";
  struct Case {
    const char* what;
    std::function<void(const std::string& content)> damage;
    std::string named;    // the file the log line names
    const char* logged;  // and what it says of it
  };
  const std::vector<Case> cases = {
      {"missing template", [&](const std::string& c) { fs::remove(c + "/" + level1); }, "Levels/Level1", "not found"},
      {"template cut short", [&](const std::string& c) {
         const std::string text = readAll(c + "/" + level1);
         writeFile(c + "/" + level1, text.substr(0, text.size() / 2));
       }, level1, "malformed JSON"},
      {"template of binary garbage",
       [&](const std::string& c) { writeFile(c + "/" + level1, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); }, level1,
       "malformed JSON"},
      {"a wrong value in the template", [&](const std::string& c) {
         std::string text = readAll(c + "/" + level1);
         const auto at = text.find("\"name\":");
         ASSERT_NE(at, std::string::npos);
         const auto end = text.find(',', at);
         text.replace(at, end - at, "\"name\": 5");
         writeFile(c + "/" + level1, text);
       }, level1, "name"},
      {"damaged picture", [&](const std::string& c) { writeFile(c + "/" + picture, "<svg width='10' <<<"); }, picture,
       "cannot rasterise"},
      {"missing picture", [&](const std::string& c) { fs::remove(c + "/" + picture); }, picture, "not found"},
  };
  TempDir shipped;
  ASSERT_EQ(runGame({"--headless", "--data-dir", shipped.file("data"), "--frames", "200", "--screenshot",
                     shipped.file("shot.png")})
                .exitCode,
            0);
  const std::string shippedShot = readAll(shipped.file("shot.png"));
  std::string skippedShot;  // every case shows the same screen: level 2
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string content = copyOfContent(dir);
    c.damage(content);
    const RunResult r = runGame({"--headless", "--data-dir", dir.file("data"), "--frames", "200", "--screenshot",
                                 dir.file("shot.png")},
                                {"PI_CONTENT_DIR=" + content});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    bool named = false, skipped = false;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
      named = named || (line.find(c.named) != std::string::npos && line.find(c.logged) != std::string::npos);
      skipped = skipped || line.find("level 1 is skipped: level 2 is shown instead") != std::string::npos;
    }
    EXPECT_TRUE(named) << "no log line names the file:\n" << r.output;
    EXPECT_TRUE(skipped) << r.output;
    const auto prefs = readPrefs(dir.file("data"));
    EXPECT_EQ(intPref(prefs, "cpa_count_sesion", 0), 1);
    EXPECT_EQ(intPref(prefs, "CurrentLevel", 1), 1) << "a skipped level leaves the stored progress alone";
    const std::string shot = readAll(dir.file("shot.png"));
    ASSERT_FALSE(shot.empty());
    EXPECT_FALSE(shot == shippedShot) << "the damage does not show";
    if (skippedShot.empty()) skippedShot = shot;
    else EXPECT_TRUE(shot == skippedShot) << "not the same screen as the other cases";
  }
}

// Stored text of any length reaches the log only as a short excerpt: dates that do not read and
// records that do not parse, each 2 MB, make short log lines, and every one of them is still kept.
TEST(GameBinaryFaults, HugeStoredTextsAreQuotedShortInTheLogAndKept) {
  TempDir dir;
  fs::create_directories(dir.file("data"));
  const int size = 2 * 1024 * 1024;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.file("data/prefs.sqlite")).c_str(), &db), SQLITE_OK);
    // replace(hex(zeroblob(n)), '00', c): n copies of c.
    auto text = [&](const std::string& head, const char* c) {
      return "'" + head + "' || replace(hex(zeroblob(" + std::to_string(size) + ")), '00', '" + c + "')";
    };
    const std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
        "INSERT INTO prefs VALUES('DATE_INITIALIZED', 'string', " + text("2026-", "x") + ");"
        "INSERT INTO prefs VALUES('last_day_play', 'string', " + text("", "y") + ");"
        "INSERT INTO prefs VALUES('login_7_claimed', 'int', 1);"
        "INSERT INTO prefs VALUES('DataMap_Building', 'string', " + text("{\"coin\": ", "9") + ");"
        "INSERT INTO prefs VALUES('data_island', 'string', " + text("[", "[") + ");"
        "INSERT INTO prefs VALUES('DATABASE', 'string', " + text("{\"", "z") + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  const RunResult r = runGame({"--headless", "--data-dir", dir.file("data"), "--frames", "150"});
  ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
  EXPECT_LT(r.output.size(), 64u * 1024u);
  std::istringstream lines(r.output);
  int quoted = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LT(line.size(), 600u) << line.substr(0, 300);
    if (line.find("xxxx") != std::string::npos || line.find("yyyy") != std::string::npos ||
        line.find("9999") != std::string::npos || line.find("zzzz") != std::string::npos)
      ++quoted;
  }
  EXPECT_GE(quoted, 2) << "the unreadable date texts are named in the log:\n" << r.output.substr(0, 4000);
  const auto prefs = readPrefs(dir.file("data"));
  EXPECT_EQ(prefs.at("DATE_INITIALIZED").value.size(), size + 5u);
  EXPECT_EQ(prefs.at("last_day_play").value.size(), static_cast<size_t>(size));
  for (const char* key : {"DataMap_Building", "data_island", "DATABASE"}) {
    ASSERT_EQ(prefs.count(std::string(key) + ".corrupt"), 1u) << key;
    EXPECT_GT(prefs.at(std::string(key) + ".corrupt").value.size(), static_cast<size_t>(size)) << key;
  }
}
