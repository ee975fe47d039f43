// Puzzle Isle in a browser tab: the web entry point.
//
// The browser owns the frame loop: each animation frame runs one engine step
// (emscripten_set_main_loop with the browser's own pacing), never a sleep. Saved data lives in
// IndexedDB through Emscripten's IDBFS, mounted at /save and loaded before the engine starts;
// whenever a file there changes it is written back (one sync at a time, another one queued when
// more changes came meanwhile). The page being hidden (tab switched, window minimised, closed
// or reloaded) is the app's pause, as on a phone: every component saves, then the folder is
// synced. A sync that fails is a log line and the game goes on.
//
// One tab plays at a time (the page holds a Web Lock on the save while the game runs): two tabs
// would each keep their own coins and levels in memory and overwrite each other's save. A second
// tab offers to take the game over; the first one then saves, syncs, stops and lets go.
//
// The page (index.html) passes its query string as command-line options (?device=notch, ?seed=3,
// ?scene=Demo) and reads the game's state through the functions exported below.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/command_line.h"
#include "engine/app/engine.h"
#include "engine/app/screen_points.h"
#include "engine/core/log.h"
#include "engine/storage/prefs_store.h"
#include "engine/time/time.h"
#include "game/game_components.h"

namespace {

constexpr const char* kSaveDir = "/save";
constexpr const char* kContentDir = "/content";

struct WebApp {
  engine::CommandLine options;
  std::unique_ptr<engine::Engine> engine;
  bool started = false;
  bool paused = false;
  bool handedOver = false;  // another tab has the game now: no more frames or writes here
  // ---- keeping /save in IndexedDB ----
  std::map<std::string, std::pair<long long, long long>> seen;  // file -> (mtime ms, size) at the last sync
  bool syncing = false;
  bool syncAgain = false;
  bool syncAgainAnyway = false;  // the queued sync must run even if the folder looks unchanged
  int syncsDone = 0;
  int syncsFailed = 0;
  bool failing = false;     // the last sync failed: the next try waits until retryAt
  double retryAt = 0;       // emscripten_get_now() milliseconds
  std::string status;  // the last answer of pi_web_status, kept alive for the caller
};

WebApp app;

// (mtime, size) of every file in the save folder.
std::map<std::string, std::pair<long long, long long>> snapshotSaveDir() {
  std::map<std::string, std::pair<long long, long long>> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kSaveDir, ec)) {
    struct stat st{};
    if (stat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    long long ms = static_cast<long long>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    files[entry.path().filename().string()] = {ms, static_cast<long long>(st.st_size)};
  }
  return files;
}

void startSync(const char* why);

// Writes the save folder back to IndexedDB when something in it changed since the last sync.
void syncIfChanged(const char* why) {
  if (app.failing && emscripten_get_now() < app.retryAt) return;
  auto now = snapshotSaveDir();
  if (now == app.seen) return;
  if (app.syncing) {
    app.syncAgain = true;  // the running sync may have missed these changes
    return;
  }
  app.seen = std::move(now);
  startSync(why);
}

void startSync(const char* why) {
  app.syncing = true;
  // clang-format off
  EM_ASM({
    var why = UTF8ToString($0);
    FS.syncfs(false, function(err) {
      Module._pi_web_sync_done(err ? 0 : 1);
      if (err) console.error("save: syncing to IndexedDB failed (" + why + "): " + err);
    });
  }, why);
  // clang-format on
}

// Pauses the app (every component saves) and writes the save folder to IndexedDB, even when
// nothing looks changed (a write within the same millisecond and size as the last one).
void pauseAndSync(const char* why) {
  app.paused = true;
  app.engine->setPaused(true);
  app.seen = snapshotSaveDir();
  if (app.syncing) {
    // The running sync may have started before these writes, and the folder already looks as
    // it is now: the queued sync must not be skipped for want of a change.
    app.syncAgain = true;
    app.syncAgainAnyway = true;
  } else {
    startSync(why);
  }
}

// Tells the page once the game has let go of the save (see pi_web_hand_over).
void reportIfHandedOver() {
  if (app.handedOver && !app.syncing && !app.syncAgain) EM_ASM({ Module.piHandedOver && Module.piHandedOver(); });
}

void frame() {
  if (!app.engine) return;
  if (!app.engine->step()) {
    // A quit asked from inside the game: save as on any quit and leave the page showing the last frame.
    app.engine->quit();
    emscripten_cancel_main_loop();
  }
  syncIfChanged("after a write");
}

// The canvas keeps the device's portrait aspect and fills as much of the page as it can; SDL
// follows the canvas' size on the page and draws at the device's pixel ratio.
void fitCanvasToDevice(const engine::DeviceProfile& device) {
  // clang-format off
  EM_ASM({
    var root = document.documentElement.style;
    root.setProperty("--device-aspect", $0 / $1);
    root.setProperty("--device-ratio", $0 + " / " + $1);
  }, device.width, device.height);
  // clang-format on
}

}  // namespace

extern "C" {

// Called by the page once the save folder is loaded from IndexedDB (ok = 0: it could not be, the
// game starts from a fresh folder in memory and still tries to save).
EMSCRIPTEN_KEEPALIVE void pi_web_start(int loadedOk) {
  if (app.started) return;
  app.started = true;
  if (app.handedOver) {  // taken over by another tab while the save was loading
    reportIfHandedOver();
    return;
  }
  if (!loadedOk) engine::log::error("save: cannot load saved data from IndexedDB; starting fresh");
  app.seen = snapshotSaveDir();

  engine::EngineConfig cfg;
  cfg.title = "Puzzle Isle";
  cfg.dataDirName = "puzzle-isle";
  cfg.appId = PI_APP_ID;
  cfg.appVersion = PI_APP_VERSION;
  cfg.headless = false;
  cfg.hostPacesFrames = true;
  cfg.dataDir = kSaveDir;
  cfg.contentDir = kContentDir;
  cfg.seed = app.options.seed;
  cfg.device = engine::DeviceProfile::byName(app.options.device);
  fitCanvasToDevice(cfg.device);

  game::registerAllComponents();
  try {
    app.engine = std::make_unique<engine::Engine>(cfg);
  } catch (const std::exception& e) {
    engine::log::error("cannot start: {}", e.what());
    EM_ASM({ Module.piFailed && Module.piFailed(UTF8ToString($0)); }, e.what());
    return;
  }
  std::string first = app.options.scene.empty() ? game::firstSceneName() : app.options.scene;
  if (!app.engine->world().loadScene(first)) {
    engine::log::error("cannot load scene '{}' (see the log above)", first);
    EM_ASM({ Module.piFailed && Module.piFailed("cannot load the first scene"); });
    return;
  }
  EM_ASM({ Module.piStarted && Module.piStarted(); });
  emscripten_set_main_loop(frame, 0, 0);
}

EMSCRIPTEN_KEEPALIVE void pi_web_sync_done(int ok) {
  app.syncing = false;
  if (ok) {
    ++app.syncsDone;
    if (app.failing) engine::log::info("save: writing saved data to IndexedDB works again");
    app.failing = false;
  } else {
    ++app.syncsFailed;
    // Once a streak of failures: the game goes on, and the sync is tried again every few seconds.
    if (!app.failing)
      engine::log::error("save: could not write saved data to IndexedDB; it is kept in memory and retried");
    app.failing = true;
    app.retryAt = emscripten_get_now() + 5000;
    app.seen.clear();  // the next try writes everything
  }
  if (app.syncAgain) {
    app.syncAgain = false;
    if (app.syncAgainAnyway) {
      app.syncAgainAnyway = false;
      app.seen = snapshotSaveDir();
      startSync("queued on pause");
    } else {
      syncIfChanged("queued");
    }
  }
  reportIfHandedOver();
}

// The page went hidden (1) or came back (0).
EMSCRIPTEN_KEEPALIVE void pi_web_visibility(int hidden) {
  if (!app.engine || app.handedOver || app.paused == (hidden != 0)) return;
  if (hidden) {
    pauseAndSync("on pause");
  } else {
    app.paused = false;
    app.engine->setPaused(false);
  }
}

// Another tab of the page takes the game over: everything is saved (the app's pause) and written
// to IndexedDB, no frame runs here any more, then the page hears of it (Module.piHandedOver) and
// lets the other tab have the save.
EMSCRIPTEN_KEEPALIVE void pi_web_hand_over() {
  if (app.handedOver) return;
  app.handedOver = true;
  if (app.engine) {
    emscripten_cancel_main_loop();
    if (!app.paused) pauseAndSync("handing over to another tab");
    else syncIfChanged("handing over to another tab");
  }
  reportIfHandedOver();
}

// A JSON snapshot for the page and for tests: frame, time, whether the page is paused, the syncs
// so far, and the integer preference `key` (null when unset).
EMSCRIPTEN_KEEPALIVE const char* pi_web_status(const char* key) {
  char buf[512];
  std::string pref = "null";
  if (app.engine && key && *key && app.engine->prefs().hasKey(key))
    pref = std::to_string(app.engine->prefs().getInt(key));
  std::snprintf(buf, sizeof buf,
                "{\"started\":%s,\"handedOver\":%s,\"frame\":%lld,\"time\":%.3f,\"paused\":%s,\"syncing\":%s,\"syncs\":%d,"
                "\"syncFailures\":%d,\"pref\":%s}",
                app.engine ? "true" : "false", app.handedOver ? "true" : "false", static_cast<long long>(engine::Time::frameCount()),
                static_cast<double>(engine::Time::time()), app.paused ? "true" : "false",
                app.syncing || app.syncAgain ? "true" : "false", app.syncsDone, app.syncsFailed, pref.c_str());
  app.status = buf;
  return app.status.c_str();
}

// Where the active element or object `name` is on the canvas, as fractions of its width and
// height from the top-left ("[0.5,0.9]"), or "null" when there is none: for tests that press a
// named button with real pointer events.
EMSCRIPTEN_KEEPALIVE const char* pi_web_point_of(const char* name) {
  app.status = "null";
  if (!app.engine || !name || !*name) return app.status.c_str();
  if (auto p = engine::screenCenterOfNamed(*app.engine, name)) {
    const engine::DeviceProfile& d = app.engine->config().device;
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%.5f,%.5f]", p->x / d.width, 1.0 - p->y / d.height);
    app.status = buf;
  }
  return app.status.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  engine::log::init("");  // the browser console is the log
  std::vector<std::string> args(argv + 1, argv + argc);
  // The page's own option: where the remote configuration comes from (an absolute http(s) URL the
  // page has checked); the game reads it as PI_REMOTE_CONFIG, as on the desktop.
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != "--remote-config") continue;
    setenv("PI_REMOTE_CONFIG", args[i + 1].c_str(), 1);
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    break;
  }
  std::string error;
  if (auto cl = engine::parseCommandLine(args, error)) {
    app.options = *cl;
  } else {
    engine::log::error("ignoring the page's options: {}", error);
  }
  // clang-format off
  EM_ASM({
    FS.mkdir(UTF8ToString($0));
    FS.mount(IDBFS, {}, UTF8ToString($0));
    var load = function() {
      FS.syncfs(true, function(err) {
        if (err) console.error("save: loading from IndexedDB failed: " + err);
        Module._pi_web_start(err ? 0 : 1);
      });
    };
    // The page loads the save once this tab may have it (one tab at a time).
    if (Module.piClaimSave) Module.piClaimSave(load);
    else load();
    var report = function() { Module._pi_web_visibility(document.visibilityState === "hidden" ? 1 : 0); };
    document.addEventListener("visibilitychange", report);
    window.addEventListener("pagehide", function() { Module._pi_web_visibility(1); });
    window.addEventListener("pageshow", report);
  }, kSaveDir);
  // clang-format on
  return 0;
}
