// A headless run repeats to the byte: the same command gives the same screenshot and the same
// analytics record, however late the services' worker threads answer (a loaded machine is played
// by PI_TEST_WORKER_DELAY_MS, a pause the workers take before they answer).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/engine_fixture.h"
#include "tests/support/game_run.h"

using namespace testing_support;

namespace {

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
  std::string png;
  std::string analytics;
  std::string output;
  std::string levelNoads;  // a value the remote configuration set
};

// A first launch: the boot splash, the services' checks, a remote configuration read on a worker,
// then the first level; the screenshot is taken shortly after the play scene opened.
Outcome launch(const std::string& config, int workerDelayMs) {
  TempDir dir;
  writeFile(dir.file("install_id"), "0f1e2d3c-4b5a-4697-8877-665544332211\n");
  std::vector<std::string> env = {"PI_NOW=2026-03-01T10:00:00", "PI_REMOTE_CONFIG=" + config, "PI_NETWORK=lan"};
  if (workerDelayMs > 0) env.push_back("PI_TEST_WORKER_DELAY_MS=" + std::to_string(workerDelayMs));
  std::string shot = dir.file("shot.png");
  RunResult r = runGame({"--headless", "--data-dir", dir.path(), "--frames", "130", "--screenshot", shot}, env);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  auto prefs = readPrefs(dir.path());
  return {readBytes(shot), readBytes(dir.file("analytics.jsonl")), r.output, prefs["level_noads"].value};
}

}  // namespace

TEST(HeadlessRuns, RepeatToTheByteWhenTheServicesWorkersAnswerLate) {
  TempDir configDir;
  std::string config = configDir.file("config.json");
  writeFile(config, R"({"level_noads": 4, "ads_interval": 30})");

  Outcome quick = launch(config, 0);
  Outcome late = launch(config, 700);  // each worker answers 0.7 s late: 35 frames' worth of virtual time
  ASSERT_FALSE(quick.png.empty()) << quick.output;
  ASSERT_FALSE(quick.analytics.empty()) << quick.output;
  EXPECT_TRUE(quick.png == late.png) << "the screenshots differ (" << quick.png.size() << " and " << late.png.size()
                                     << " bytes)";
  EXPECT_EQ(quick.analytics, late.analytics);
  // The run reached the play scene and read the configuration.
  EXPECT_NE(quick.analytics.find("level_status"), std::string::npos) << quick.analytics;
  EXPECT_EQ(quick.levelNoads, "4");
  EXPECT_EQ(late.levelNoads, "4");
}
