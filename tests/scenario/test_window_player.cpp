// The real game in a real window, driven with the mouse as a player drives it: the settings column
// and its music toggle, the quit popup from the settings and from the window's close button, the
// developer panel's jump to a typed level, and the QUIT button, after which the game ends cleanly
// with everything it was told stored.
//
// Where each button is comes from the game itself: the same steps are first played headless in this
// process, and each button's screen point is read the way a pointer script's `click` finds it
// (screenCenterOfNamed). The window side turns those device points into window pixels with the
// window's own size, so a layout change moves the clicks with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/screen_points.h"
#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "game/core/constant.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_run.h"
#include "tests/support/stored_prefs.h"

using namespace game;
using testing_support::GameTest;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

bool onPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One thing the player does, and how long they look at the result before the next.
struct Action {
  enum Kind { Tap, Close, Type, Shot } kind;
  std::string what;  // the button's name, the typed text, the screenshot's name
  double seconds;
};

constexpr const char* kLevelTyped = "7";

// The player's session. Taps on btnCheat come eleven times: the eleventh opens the developer panel.
std::vector<Action> session() {
  std::vector<Action> a = {
      {Action::Tap, "btnSetting", 1.2},  // the settings column slides in
      {Action::Tap, "btnMusic", 0.5},
      {Action::Tap, "btnQuit", 0.8},  // the quit popup, from the settings
      {Action::Shot, "settings_quit", 0.1},
      {Action::Tap, "btnQuitNo", 0.8},
      {Action::Tap, "btnSetting", 1.2},  // the column slides out again
      {Action::Shot, "before_close", 0.1},
      {Action::Close, "", 0.8},  // the window's close button: the same popup, the game stays
      {Action::Shot, "after_close", 0.1},
      {Action::Tap, "btnQuitNo", 0.8},
  };
  for (int i = 0; i < 11; ++i) a.push_back({Action::Tap, "btnCheat", 0.15});
  a.push_back({Action::Tap, "inputLevel", 0.4});
  a.push_back({Action::Type, kLevelTyped, 0.4});
  a.push_back({Action::Tap, "btnHackGo", 1.5});  // the level switches under its 0.5 s cover
  a.push_back({Action::Close, "", 0.8});
  a.push_back({Action::Tap, "btnQuitYes", 0.5});
  return a;
}

class WindowPlayerTest : public GameTest {
 protected:
  void seconds(double s) { frames(std::max(1, static_cast<int>(s / 0.02))); }  // headless: 0.02 s a frame
  // Plays the session headless and returns the shell lines for the window, each tap at the
  // button's device point (origin bottom-left) as this run found it.
  std::string plan() {
    boot();
    std::string sh;
    for (const Action& a : session()) {
      switch (a.kind) {
        case Action::Tap: {
          auto at = engine::screenCenterOfNamed(*eng, a.what);
          if (!at) {
            ADD_FAILURE() << a.what << " is not on the screen when the player wants it";
            return {};
          }
          sh += "tap " + std::to_string(at->x) + " " + std::to_string(at->y) + " " + a.what + "\n";
          eng->input().injectPress(*at);
          frames(1);
          eng->input().injectRelease();
          break;
        }
        case Action::Close:
          sh += "closewin\n";
          gpm()->onQuitRequest();  // what the engine's quit-request handler calls
          break;
        case Action::Type:
          sh += "typetext " + a.what + "\n";
          if (gpm()->input) gpm()->input->setTextWithoutNotify(a.what);
          break;
        case Action::Shot:
          sh += "shot " + a.what + "\n";
          break;
      }
      sh += "sleep " + std::to_string(a.seconds) + "\n";
      seconds(a.seconds);
    }
    return sh;
  }
};

// The window side: starts the game, waits for its window and the play scene, replays the plan with
// xdotool (device points turned into window pixels through the window's letterbox), then waits for
// the game to end by itself. Prints the game's exit code last.
constexpr const char* kDriver = R"SH(set -u
d="$1"; bin="$2"; closer="$3"; dw="$4"; dh="$5"
SDL_AUDIODRIVER=dummy "$bin" --data-dir "$d/data" >"$d/game.log" 2>&1 &
gp=$!
w=""
for i in $(seq 1 300); do w=$(xdotool search --pid $gp 2>/dev/null | head -1); [ -n "$w" ] && break; sleep 0.1; done
[ -n "$w" ] || { echo "no window"; kill -9 $gp; exit 3; }
# The play scene is up once it is logged as loaded (the splash takes 2 s).
for i in $(seq 1 200); do grep -q "scene 'GamePlay' loaded" "$d/game.log" 2>/dev/null && break; sleep 0.1; done
sleep 1
eval "$(xdotool getwindowgeometry --shell "$w")"
alive() { kill -0 $gp 2>/dev/null || { echo "the game ended early, before: $*"; exit 4; }; }
tap() {
  alive "$3"
  set -- $(awk -v x="$1" -v y="$2" -v W="$WIDTH" -v H="$HEIGHT" -v dw="$dw" -v dh="$dh" 'BEGIN {
    s = W / dw; if (H / dh < s) s = H / dh
    bx = (W - dw * s) / 2; by = (H - dh * s) / 2
    printf "%d %d\n", bx + x * s, by + (dh - y) * s }')
  xdotool mousemove --window "$w" "$1" "$2"; sleep 0.05
  xdotool mousedown 1; sleep 0.08; xdotool mouseup 1
}
closewin() { alive close; python3 "$closer" "$w"; }
typetext() { alive type; xdotool type --delay 60 "$1"; }
shot() { alive shot; import -window "$w" "$d/$1.png"; convert "$d/$1.png" -colorspace Gray -format "%[fx:mean]" info: >"$d/$1.mean"; echo "$1: mean $(cat "$d/$1.mean")"; }
. "$d/plan.sh"
for i in $(seq 1 100); do kill -0 $gp 2>/dev/null || break; sleep 0.1; done
if kill -0 $gp 2>/dev/null; then echo "the game did not end after QUIT"; kill -9 $gp; fi
wait $gp
echo "exit $?"
)SH";

}  // namespace

TEST_F(WindowPlayerTest, APlayerTurnsTheMusicOffJumpsToALevelAndQuits) {
  for (const char* tool : {"xvfb-run", "xdotool", "import", "convert", "python3"})
    if (!onPath(tool)) GTEST_SKIP() << "needs " << tool << " (scripts/bootstrap installs it)";
  const std::string planned = plan();
  ASSERT_FALSE(planned.empty());
  eng.reset();  // the headless run is done with; its data dir is not the window's

  TempDir dir;
  std::ofstream(dir.file("plan.sh")) << planned;
  std::ofstream(dir.file("driver.sh")) << kDriver;
  const auto& device = engine::EngineConfig{}.device;
  const std::string closer = std::string(PI_SOURCE_CONTENT_DIR) + "/../tests/scenario/close_window.py";
  const std::string cmd = "xvfb-run -a -s '-screen 0 1280x1024x24' bash " + testing_support::shellQuote(dir.file("driver.sh")) +
                          " " + testing_support::shellQuote(dir.path()) + " " + testing_support::shellQuote(PI_GAME_BINARY) +
                          " " + testing_support::shellQuote(closer) + " " + std::to_string(device.width) + " " +
                          std::to_string(device.height) + " >" + testing_support::shellQuote(dir.file("driver.log")) + " 2>&1";
  std::system(cmd.c_str());
  const std::string driver = readText(dir.file("driver.log"));
  const std::string log = readText(dir.file("game.log"));
  if (driver.find("no window") != std::string::npos) GTEST_SKIP() << "no window could be opened on the virtual display";
  SCOPED_TRACE("window side:\n" + driver + "\ngame log:\n" + log);

  // QUIT ended the game through its normal path, with a clean exit (no leak report, no error).
  EXPECT_NE(log.find("quit chosen from the quit popup"), std::string::npos);
  EXPECT_NE(driver.find("exit 0"), std::string::npos);
  EXPECT_EQ(log.find("LeakSanitizer"), std::string::npos);
  EXPECT_EQ(log.find("ERROR"), std::string::npos);

  // The window's close button opened the dimmed quit popup and did not end the game.
  const double before = std::atof(readText(dir.file("before_close.mean")).c_str());
  const double after = std::atof(readText(dir.file("after_close.mean")).c_str());
  const double fromSettings = std::atof(readText(dir.file("settings_quit.mean")).c_str());
  std::printf("window brightness: %.3f plain, %.3f popup from the settings, %.3f popup from the close button\n", before,
              fromSettings, after);
  EXPECT_GT(before, 0.05);
  EXPECT_LT(after, before * 0.85) << "no popup dimmed the window after its close button";
  EXPECT_LT(fromSettings, before * 0.85) << "the settings' quit button opened no popup";

  // The developer panel opened on the eleventh press and jumped to the typed level.
  EXPECT_NE(log.find("developer mode unlocked"), std::string::npos);
  EXPECT_NE(log.find(std::string("developer jump to level ") + kLevelTyped), std::string::npos);

  // What the player changed is stored.
  auto prefs = testing_support::readPrefs(dir.file("data"));
  auto value = [&](const char* key) { return prefs.count(key) ? prefs.at(key).value : std::string("(none)"); };
  EXPECT_EQ(value(Constant::MusicMute), "1") << "the music toggle was not stored";
  EXPECT_EQ(value(Constant::CURRENTLEVEL), kLevelTyped);
  EXPECT_EQ(value(Constant::CHEAT_LEVEL), "1");
  EXPECT_TRUE(prefs.count("DataMap_Building")) << "the island record (coins) is missing";
}
