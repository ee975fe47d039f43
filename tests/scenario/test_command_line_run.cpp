/*
 * Runs the game binary with input it must refuse and checks two things: the exit code is 2, and
 * the output holds a text that tells the user what to change.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/game_run.h"

using namespace testing_support;

TEST(GameBinary, BadCommandLinesExitWithCodeTwoAndAMessage) {
  TempDir dir;
  writeFile(dir.file("bad.txt"), "wait 1\npress 1\n");
  struct Case { std::vector<std::string> args; const char* message; };
  const Case cases[] = {
      {{"--headless", "--warp"}, "unknown option '--warp'"},
      {{"--headless", "--frames", "4294967296"}, "from 0 to 2147483647"},
      {{"--headless", "--script", dir.file("missing.txt")}, "cannot read script file"},
      {{"--headless", "--script", dir.file("bad.txt")}, "line 2: expected 'press X Y'"},
  };
  for (const Case& c : cases) {
    RunResult r = runGame(c.args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST(GameBinary, AWindowWithoutADisplaySuggestsHeadless) {
  TempDir dir;
  // Naming x11 keeps SDL from choosing another video driver; the empty DISPLAY then leaves it
  // nothing to connect to.
  RunResult r = runGame({"--data-dir", dir.path(), "--frames", "1"}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}
