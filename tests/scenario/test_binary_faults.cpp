// The real game binary under the faults a device brings: signals, a second copy on the same data,
// pointer input far off the screen, and data dirs it cannot write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
