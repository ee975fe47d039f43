// The real game binary keeps what the player saw: coins won before the game is ended by a signal
// or killed outright are there on the next start, and hiding the window (the desktop's pause) and
// showing it again keeps coins and play time without counting the hidden time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_run.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

constexpr int kCoinsPerWin = 5;  // what Next pays for a main level

pid_t spawn(const std::vector<std::string>& argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> copy = argv;
    std::vector<char*> args;
    for (auto& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// The balance a fresh install starts with (the boot scene's island record).
int startingCoins() {
  engine::Assets::get().setContentDir(PI_SOURCE_CONTENT_DIR);
  std::string err;
  auto boot = engine::Assets::get().loadJson("scenes/Boot.json", err);
  if (!boot) return -1;
  for (auto& o : (*boot)["objects"])
    for (auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "GameManager") return c["data"].value("coin", 0);
  return -1;
}

// Levels 1..n won with their own solutions, Next after each, then a long idle.
std::string winLevels(int n) {
  std::string script;
  for (int level = 1; level <= n; ++level) {
    std::string err;
    auto t = engine::Assets::get().loadJson("Levels/Level" + std::to_string(level) + ".json", err);
    if (!t) return {};
    script += (*t)["solution"].get<std::string>() + "\nwait 3\nclick btnNext\nwait 2\n";
  }
  return script + "wait 600\n";
}

std::optional<int> storedCoins(const std::string& dataDir) {
  auto p = readPrefs(dataDir);
  auto it = p.find("DataMap_Building");
  if (it == p.end()) return std::nullopt;
  auto j = nlohmann::json::parse(it->second.value, nullptr, false);
  if (!j.is_object() || !j["coin"].is_number_integer()) return std::nullopt;
  return j["coin"].get<int>();
}

std::optional<int> storedInt(const std::string& dataDir, const std::string& key) {
  auto p = readPrefs(dataDir);
  auto it = p.find(key);
  if (it == p.end()) return std::nullopt;
  return std::stoi(it->second.value);
}

// Polls `done` ten times a second for at most `seconds`.
template <typename F> bool waitUntil(F done, double seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

bool onPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

// The counter shows a balance only once it is stored: whichever way the game ends after that
// (a signal that runs the quit path, or a kill that runs nothing), the next start has it.
TEST(PlayRuns, CoinsWonInThreeLevelsSurviveSigtermAndSigkill) {
  const int start = startingCoins();
  ASSERT_GE(start, 0);
  const std::string script = winLevels(3);
  ASSERT_FALSE(script.empty());
  const int expected = start + 3 * kCoinsPerWin;
  for (int sig : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir dir;
    writeFile(dir.file("play.txt"), script);
    const std::string data = dir.file("data");
    const pid_t pid = spawn({PI_GAME_BINARY, "--headless", "--data-dir", data, "--script", dir.file("play.txt")});
    // Three wins, Next after each, and every coin star landed on the counter.
    bool reached = waitUntil([&] { return storedInt(data, "CurrentLevel") == 4 && storedCoins(data) == expected; }, 120);
    kill(pid, sig);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(reached) << "coins in the store: " << storedCoins(data).value_or(-1) << ", expected " << expected;
    if (sig == SIGTERM) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    } else {
      EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended before it could be killed";
    }
    const RunResult next = runGame({"--headless", "--data-dir", data, "--frames", "100"});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(storedCoins(data), expected);
    EXPECT_EQ(storedInt(data, "CurrentLevel"), 4);
  }
}

// The desktop's pause is the window going away (hidden, minimised, out of focus). Driven through
// a real window under a virtual X display: each hide stores coins and play time, the hidden
// seconds are not play time, and a kill afterwards loses nothing.
TEST(PlayRuns, HidingAndShowingTheWindowKeepsCoinsAndPlayTime) {
  if (!onPath("xvfb-run") || !onPath("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
  const int start = startingCoins();
  const std::string script = winLevels(1);
  ASSERT_FALSE(script.empty());
  TempDir dir;
  writeFile(dir.file("play.txt"), script);
  const std::string data = dir.file("data");
  // The window side: start the game, then hide and show its window when asked, through files.
  writeFile(dir.file("window.sh"), R"(set -u
d="$1"
SDL_AUDIODRIVER=dummy "$2" --data-dir "$d/data" --script "$d/play.txt" >"$d/game.log" 2>&1 &
gp=$!
w=""
for i in $(seq 1 300); do w=$(xdotool search --pid $gp 2>/dev/null | head -1); [ -n "$w" ] && break; sleep 0.1; done
[ -n "$w" ] || { kill -9 $gp; exit 1; }
touch "$d/open"
step() { for i in $(seq 1 1200); do [ -e "$d/$1" ] && return 0; sleep 0.1; done; kill -9 $gp; exit 2; }
step hide; xdotool windowunmap "$w"; touch "$d/hidden"
step show; xdotool windowmap "$w"; touch "$d/shown"
step hide2; xdotool windowunmap "$w"; touch "$d/hidden2"
step end; kill -9 $gp; wait $gp
exit 0
)");
  const pid_t runner = spawn({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "bash", dir.file("window.sh"), dir.path(),
                              PI_GAME_BINARY});
  auto ask = [&](const char* request, const char* answer) {
    writeFile(dir.file(request), "");
    return waitUntil([&] { return fs::exists(dir.file(answer)); }, 30);
  };
  auto finish = [&] {
    writeFile(dir.file("end"), "");
    int status = 0;
    waitpid(runner, &status, 0);
    return status;
  };
  if (!waitUntil([&] { return fs::exists(dir.file("open")); }, 60)) {
    finish();
    GTEST_SKIP() << "no window could be opened on the virtual display";
  }
  // Level 1 won and its coins collected, in the window.
  ASSERT_TRUE(waitUntil([&] { return storedCoins(data) == start + kCoinsPerWin; }, 90)) << (finish(), "no win");
  ASSERT_FALSE(storedInt(data, "time_play")) << "play time is written at a pause or the quit, not before";

  ASSERT_TRUE(ask("hide", "hidden"));
  ASSERT_TRUE(waitUntil([&] { return storedInt(data, "time_play").has_value(); }, 10)) << (finish(), "no pause");
  const int first = *storedInt(data, "time_play");
  EXPECT_GE(first, 3);
  std::this_thread::sleep_for(std::chrono::seconds(3));  // hidden: not play time
  ASSERT_TRUE(ask("show", "shown"));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_TRUE(ask("hide2", "hidden2"));
  ASSERT_TRUE(waitUntil([&] { return storedInt(data, "time_play") > first; }, 10)) << (finish(), "no second pause");
  const int second = *storedInt(data, "time_play");
  EXPECT_LE(second - first, 3) << "the three hidden seconds were counted as play";
  finish();

  const RunResult next = runGame({"--headless", "--data-dir", data, "--frames", "50"});
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(storedCoins(data), start + kCoinsPerWin);
  EXPECT_GE(storedInt(data, "time_play").value_or(0), second);
}
