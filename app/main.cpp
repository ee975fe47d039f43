// Puzzle Isle: the desktop and headless entry point.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/app/command_line.h"
#include "engine/app/engine.h"
#include "engine/app/pointer_script.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/log.h"
#include "engine/storage/data_dir_lock.h"
#include "game/game_components.h"

namespace {

// Who we are, for the engine: the window title, the saved-data folder and the store id.
constexpr const char* kProgram = "puzzle-isle";
constexpr const char* kTitle = "Puzzle Isle";
constexpr const char* kDataDirName = "puzzle-isle";

// SIGTERM and SIGINT end the run through the normal quit path, as a phone closing the app would:
// the handler only notes the signal, and the frame loop stops at the end of the frame.
volatile std::sig_atomic_t gStopSignal = 0;
extern "C" void onStopSignal(int sig) { gStopSignal = sig; }

void installStopHandlers() {
  struct sigaction sa{};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

int fail(const std::string& msg) {
  std::fprintf(stderr, "%s: %s\n", kProgram, msg.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past a file-size limit fails with an error the store handles, instead of killing us.
  std::signal(SIGXFSZ, SIG_IGN);
  // SDL would turn the signals into a window-close event, which a headless run never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  installStopHandlers();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = engine::parseCommandLine(args, error);
  if (!cl) return fail(error + "\n" + engine::usageText(kProgram, kDataDirName));
  if (cl->help) {
    std::fputs(engine::usageText(kProgram, kDataDirName).c_str(), stdout);
    return 0;
  }

  // A script is checked completely before anything starts.
  std::optional<engine::ScriptPlayer> script;
  if (!cl->scriptFile.empty()) {
    std::ifstream in(cl->scriptFile);
    if (!in) return fail("cannot read script file '" + cl->scriptFile + "'");
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = engine::parsePointerScript(ss.str());
    if (!parsed.ok()) return fail(cl->scriptFile + ": " + parsed.error);
    script.emplace(std::move(parsed.commands));
  }

  engine::EngineConfig cfg;
  cfg.title = kTitle;
  cfg.dataDirName = kDataDirName;
  cfg.appId = PI_APP_ID;
  cfg.appVersion = PI_APP_VERSION;
  cfg.headless = cl->headless;
  cfg.renderEveryFrame = cl->render;
  cfg.dataDir = cl->dataDir.empty() ? engine::defaultDataDir(cfg.dataDirName) : cl->dataDir;
  cfg.contentDir = engine::findContentDir(argv[0]);
  cfg.seed = cl->seed;
  cfg.device = engine::DeviceProfile::byName(cl->device);
  cfg.showFps = cl->showFps;
  engine::log::init(cfg.dataDir);

  // One game per data dir: a second one would overwrite the first one's progress on every save.
  engine::DataDirLock lock(cfg.dataDir);
  if (lock.state() == engine::DataDirLock::State::HeldByOther) {
    std::fprintf(stderr, "%s: another game is already running on the data dir '%s'; close it first\n", kProgram,
                 cfg.dataDir.c_str());
    return 3;
  }
  if (lock.state() == engine::DataDirLock::State::Unavailable)
    engine::log::warn("cannot make the lock file {} ({}); not guarding against a second game", lock.path(), lock.why());

  game::registerAllComponents();

  std::unique_ptr<engine::Engine> eng;
  try {
    eng = std::make_unique<engine::Engine>(cfg);
  } catch (const std::exception& e) {
    if (!cl->headless)
      return fail(std::string("cannot open a window: ") + e.what() + "\n(no display? try --headless)");
    return fail(std::string("cannot start: ") + e.what());
  }

  if (script) eng->setFrameHook([&] { script->tick(*eng); });
  std::string first = cl->scene.empty() ? game::firstSceneName() : cl->scene;
  if (!eng->world().loadScene(first)) return fail("cannot load scene '" + first + "' (see the log)");

  // Headless without --frames runs until the script is done (plus a moment), else 300 frames.
  int frames = cl->frames;
  int ran = 0;
  while ((frames < 0 || ran < frames) && !gStopSignal) {
    if (!eng->step()) break;
    ++ran;
    if (frames < 0 && cl->headless && (script ? script->finished() : ran >= 300)) break;
  }
  if (script) for (auto& w : script->warnings()) engine::log::warn("script: {}", w);

  int rc = 0;
  if (gStopSignal) {
    engine::log::info("quitting on signal {}", static_cast<int>(gStopSignal));
    rc = 128 + gStopSignal;
  }
  if (!cl->screenshotFile.empty() && !eng->saveScreenshot(cl->screenshotFile)) {
    engine::log::error("could not write screenshot {}", cl->screenshotFile);
    if (rc == 0) rc = 1;
  }
  eng->quit();
  return rc;
}
