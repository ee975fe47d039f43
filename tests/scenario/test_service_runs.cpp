// The real binary with the services configured: what a run reports does not depend on whether
// it draws, and a configuration file tunes the next launch.
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/game_run.h"

using namespace testing_support;

namespace {
int count(const std::vector<nlohmann::json>& log, const std::string& sdk, const std::string& name) {
  int n = 0;
  for (auto& e : log)
    if (e.is_object() && e["sdk"] == sdk && e["kind"] == "event" && e["name"] == name) ++n;
  return n;
}
}  // namespace

TEST(ServiceRuns, LoginDayEventsGoOutInPlainHeadlessRunsAsInRenderedOnes) {
  for (bool render : {false, true}) {
    TempDir dir;
    std::string config = dir.file("config.json");
    writeFile(config, R"({"level_noads": 4})");
    for (const char* day : {"2026-03-01T10:00:00", "2026-03-02T10:00:00", "2026-03-03T10:00:00"}) {
      std::vector<std::string> args = {"--headless", "--data-dir", dir.path(), "--frames", "110"};
      if (render) args.push_back("--render");
      RunResult r = runGame(args, {std::string("PI_NOW=") + day, "PI_REMOTE_CONFIG=" + config});
      ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    auto log = readAnalytics(dir.path());
    EXPECT_EQ(count(log, "analytics", "FB_Event_Login_Day_3"), 1) << (render ? "rendered" : "plain");
    EXPECT_EQ(count(log, "social", "FB_Event_Login_Day_3"), 1) << (render ? "rendered" : "plain");
    // The first level's start is reported in every run, too.
    int starts = 0;
    for (auto& e : log)
      if (e.is_object() && e["name"] == "level_status") ++starts;
    EXPECT_EQ(starts, 3) << (render ? "rendered" : "plain");
    auto prefs = readPrefs(dir.path());
    EXPECT_EQ(prefs["level_noads"].value, "4");
  }
}
