// The whole main sequence, as a player who never gets stuck would play it: a fresh install, each
// level won with its own solution, Next after every win. The milestone events that only fire
// late in the sequence must then really go out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_run.h"

using namespace testing_support;

namespace {
int mainLevels() {
  std::string err;
  auto boot = engine::Assets::get().loadJson("scenes/Boot.json", err);
  if (!boot) return 0;
  for (auto& o : (*boot)["objects"])
    for (auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "GameManager") return c.value("maxLevel", 0);
  return 0;
}
int events(const std::vector<nlohmann::json>& log, const std::string& name) {
  int n = 0;
  for (auto& e : log)
    if (e.is_object() && e["sdk"] == "analytics" && e["kind"] == "event" && e["name"] == name) ++n;
  return n;
}
}  // namespace

TEST(SequenceRuns, AFreshInstallPlaysTheWholeMainSequenceAndReachesTheLateMilestones) {
  engine::Assets::get().setContentDir(PI_SOURCE_CONTENT_DIR);
  const int levels = mainLevels();
  ASSERT_GE(levels, 58) << "the late milestones need the sequence to reach level 58";
  std::string script;
  for (int n = 1; n <= levels; ++n) {
    std::string err;
    auto level = engine::Assets::get().loadJson("Levels/Level" + std::to_string(n) + ".json", err);
    ASSERT_TRUE(level) << err;
    script += (*level)["solution"].get<std::string>() + "\nwait 3\n";
    // The rate popup of levels 15 and 50 is put off, as most players do.
    if (n == 15 || n == 50) script += "click Later\nwait 1\n";
    script += "click btnNext\nwait 2\n";
  }
  TempDir dir;
  writeFile(dir.file("play.txt"), script);
  // A configured remote source makes analytics ready, as on a phone with its services.
  writeFile(dir.file("config.json"), R"({"level_noads": 4})");
  RunResult r = runGame({"--headless", "--data-dir", dir.file("data"), "--script", dir.file("play.txt")},
                        {"PI_REMOTE_CONFIG=" + dir.file("config.json")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Every click found its button: Next after each win, and "Later" on the rate popup of levels 15
  // and 50, which therefore did open.
  EXPECT_EQ(r.output.find("no active element"), std::string::npos) << r.output;

  auto prefs = readPrefs(dir.file("data"));
  EXPECT_EQ(std::stoi(prefs["MaxLevel"].value), levels + 1) << "every level was won";
  auto log = readAnalytics(dir.file("data"));
  // A first launch sends the "_s1" copies of the launch-based milestones as well.
  for (const char* name : {"fs3_level_up_31", "fs3_level_up_39", "fs3_level_up_52", "fs3_level_up_58",
                           "fs3_level_up_31_s1", "fs3_level_up_39_s1", "fs3_level_up_52_s1"})
    EXPECT_EQ(events(log, name), 1) << name;
  int finished = 0;
  for (auto& e : log)
    if (e.is_object() && e["name"] == "level_status" && e["params"]["action_name"] == "_finish") ++finished;
  EXPECT_EQ(finished, levels);
}
