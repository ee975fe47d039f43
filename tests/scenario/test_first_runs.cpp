// The real binary on a fresh data dir, as a new player's phone would run it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_run.h"

using namespace testing_support;

namespace {
int intPref(const std::map<std::string, StoredPref>& p, const std::string& k) {
  // A missing key gives -1, which no expected value here equals, so an absent counter fails the
  // check instead of passing as a zero. Text that is not a number makes stoi throw.
  auto it = p.find(k);
  return it == p.end() ? -1 : std::stoi(it->second.value);
}
nlohmann::json record(const std::map<std::string, StoredPref>& p, const std::string& k) {
  auto it = p.find(k);
  // A missing key gives a null value; indexing that with a field name yields null again, so a
  // comparison with a number fails without throwing. With exceptions off, malformed text comes
  // back as a discarded value instead.
  return it == p.end() ? nlohmann::json() : nlohmann::json::parse(it->second.value, nullptr, false);
}
}  // namespace

TEST(FirstRuns, BootOpensLevelOneAndASecondRunCountsASecondSession) {
  TempDir dir;
  RunResult r = runGame({"--headless", "--data-dir", dir.path(), "--frames", "200", "--screenshot", dir.file("s.png")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::file_size(dir.file("s.png")) > 10000);
  auto prefs = readPrefs(dir.path());
  for (const char* k : {"FirstOpen", "FirstTutLv1", "DATABASE", "DATE_INITIALIZED", "time_play", "DataMap_Building"})
    EXPECT_TRUE(prefs.count(k)) << k;
  EXPECT_EQ(intPref(prefs, "cpa_count_sesion"), 1);
  EXPECT_EQ(intPref(prefs, "count_login"), 1);
  EXPECT_EQ(record(prefs, "DataMap_Building")["session"], 1);
  bool started = false;
  // The level is compared as the string "1"; a JSON number 1 would not match.
  for (auto& e : readAnalytics(dir.path()))
    if (e["name"] == "level_status" && e["params"]["action_name"] == "_start" && e["params"]["level"] == "1") started = true;
  EXPECT_TRUE(started);

  // Same data dir as the first run, so the stored counters must go from 1 to 2.
  r = runGame({"--headless", "--data-dir", dir.path(), "--frames", "200"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  prefs = readPrefs(dir.path());
  EXPECT_EQ(intPref(prefs, "cpa_count_sesion"), 2);
  EXPECT_EQ(record(prefs, "DataMap_Building")["session"], 2);
  EXPECT_EQ(r.output.find("hint given"), std::string::npos);
}

TEST(FirstRuns, SolvingLevelOneAndPressingNextPaysAndAdvances) {
  TempDir dir;
  std::string err;
  // The test process loads the level itself, so its own loader needs the content folder before
  // loadJson.
  engine::Assets::get().setContentDir(PI_SOURCE_CONTENT_DIR);
  auto level = engine::Assets::get().loadJson("Levels/Level1.json", err);
  ASSERT_TRUE(level) << err;
  // The moves come from the level file's own solution, so the test follows the level when its
  // template changes.
  writeFile(dir.file("play.txt"), (*level)["solution"].get<std::string>() + "\nwait 1.5\nclick btnNext\nwait 3\n");
  RunResult r = runGame({"--headless", "--data-dir", dir.file("data"), "--script", dir.file("play.txt")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto prefs = readPrefs(dir.file("data"));
  EXPECT_EQ(intPref(prefs, "CurrentLevel"), 2);
  EXPECT_EQ(intPref(prefs, "MaxLevel"), 2);
  EXPECT_EQ(record(prefs, "DataMap_Building")["coin"].get<int>(), 5);  // the flight has five coin stars
  bool finished = false;
  // Each _finish event overwrites the flag, so the last one in the record decides: a later finish
  // of another level would turn it false again.
  for (auto& e : readAnalytics(dir.file("data")))
    if (e["name"] == "level_status" && e["params"]["action_name"] == "_finish")
      finished = e["params"]["level"] == "1" && e["params"]["use_help"] == "_yes";
  EXPECT_TRUE(finished);
}
