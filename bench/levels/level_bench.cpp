// Plays the main sequence and then the four chapters the way a player does, in one process:
// every level with its own solution, then Next, into the next level. Times every frame (update + render at the device
// size), and prints per level the median and the 99th percentile of the frames with the finger
// down, the switch frame (the frame that handles Next and sets up the next level), and resident
// memory after the level. References measured in the same run: a memcpy of one frame's bytes
// and a plain blit of a full-screen picture onto the frame.
//
//   level_bench [--rounds N] [--levels N] [--no-chapters] [--device PROFILE] [--shots DIR] [--csv FILE]
//               [--textures] [--cold | --cold-last] [--no-worker] [--why [MS]] [--no-start]
//
// After the main levels, each round plays every chapter's levels (named "Human 3" and so on), each
// chapter entered as the menu enters it once it is unlocked; --no-chapters plays the main levels only.
// --rounds plays the whole sequence N times over in the same process (memory must stay flat).
// --shots writes each level's start, mid-play and win frames, for comparing builds, and the first
// frames of the menu opened from the play scene and of a chapter opened from the menu (and each
// one's last frame, `<slug>_end.png`).
// --textures lists the largest pictures alive after each level (what holds the memory).
// --cold plays with nothing of the next level read or drawn ahead while a level is played: its
// template and art files are read at Next, as on the first level after a start (the switch still
// draws under the cover, as every switch does); --cold-last plays only the last round so, for a
// comparison within the same run. --no-worker also turns the art worker off (every picture drawn
// on the main thread when first shown: the build without threads).
// --why prints where the time of every timed frame slower than MS (default 4) ms went.
// The switch is timed from the frame that handles Next through the frames under the half-second
// cover to the first frame that shows the next level; those frames are paced at 50 a second.
// After the rounds (unless --no-start), the ways into a level that no level before read ahead are
// timed the same way, frame by frame, in a fresh engine: the start (splash to level 1), the menu's
// Play, and the first level of a chapter opened from the menu.
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/device_profile.h"
#include "engine/app/engine.h"
#include "engine/app/pointer_script.h"
#include "engine/app/screen_points.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/frame_probe.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/art_prefetch.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/storage/prefs_store.h"
#include "engine/ui/loading_cover.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/core/types.h"
#include "game/game_components.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/level_manager.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
  return -1;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::min<double>(v.size() - 1, std::ceil(p * v.size()) - 1));
  return v[i];
}

// Forgets the process's peak resident size, so the next VmHWM is the peak from now on.
void resetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
}

// Median of `reps` timings of fn, in ms.
template <typename F> double timed(int reps, F fn) {
  std::vector<double> t;
  for (int i = 0; i < reps; ++i) {
    auto a = Clock::now();
    fn();
    t.push_back(ms(Clock::now() - a));
  }
  return percentile(t, 0.5);
}

// One level of the run: a main level (chapter Max) or a chapter's.
struct BenchLevel {
  game::Chapter chapter = game::Chapter::Max;
  int number = 0;
  std::string label;  // "12" for main level 12, "Human 3" for the third level of that chapter
  std::string mode;
  engine::ParsedScript solution;
};

// --why: the frame's buckets, when it was slower than the threshold.
double whyOver = -1;  // off
void explain(const char* what, int round, const std::string& level, double ms) {
  auto spent = engine::FrameProbe::take();
  auto notes = engine::FrameProbe::takeNotes();
  if (whyOver < 0 || ms <= whyOver) return;
  if (round >= 0) std::printf("    why: round %d level %s %s %.2f ms:", round + 1, level.c_str(), what, ms);
  else std::printf("    why: %s %.2f ms:", what, ms);
  for (int b = 0; b < engine::FrameProbe::kCount; ++b)
    if (spent[b] >= 0.2) std::printf(" %s %.2f", engine::FrameProbe::name(static_cast<engine::FrameProbe::Bucket>(b)), spent[b]);
  std::printf("\n");
  // The slow named pieces: which picture was drawn or sent, which text laid out.
  for (const std::string& n : notes) std::printf("      %s\n", n.c_str());
}

// One step of the engine, timed (and explained with --why).
double timedStep(engine::Engine& eng, const char* what, int round, const std::string& level) {
  engine::FrameProbe::take(), engine::FrameProbe::takeNotes();
  auto t0 = Clock::now();
  eng.step();
  double t = ms(Clock::now() - t0);
  explain(what, round, level, t);
  return t;
}

// The frames of one way into a level, from the click (or the scene load) on.
struct PathTiming {
  double clickMs = 0;     // the frame that handles the click and loads the scene
  double coveredMax = 0;  // the frames under the cover
  int coveredFrames = 0;
  double revealMs = 0;    // the first frame that shows the level
  double afterMax = 0;    // the frames after it (things shown for the first time)
  double slowest() const { return std::max({clickMs, coveredMax, revealMs, afterMax}); }
};

// Clicks the named button as a finger does (press, a frame, release); false when it is not shown.
bool click(engine::Engine& eng, const std::string& name) {
  auto at = engine::screenCenterOfNamed(eng, name);
  if (!at) return false;
  eng.input().injectPress(*at);
  eng.step();
  eng.input().injectRelease();
  return true;
}

// Steps `frames` frames paced at 50 a second, untimed.
void wait(engine::Engine& eng, int frames) {
  for (int i = 0; i < frames; ++i) {
    auto t0 = Clock::now();
    eng.step();
    std::this_thread::sleep_until(t0 + std::chrono::milliseconds(20));
  }
}

// True while a cover hides the scene: the one between two levels, or a scene's loading cover.
bool coveredNow(engine::Engine& eng) {
  return eng.world().find("transitionNext") != nullptr || engine::LoadingCover::anyHolding(eng.world());
}

// One frame, timed from a fresh probe reading.
double stepTimed(engine::Engine& eng) {
  engine::FrameProbe::take(), engine::FrameProbe::takeNotes();
  auto t0 = Clock::now();
  eng.step();
  return ms(Clock::now() - t0);
}

// Times the frames from the one `first` runs and times (a click's release, a scene load) until
// 25 frames after the level shows, paced at 50 a second.
// --shots: the ways into a level are also written frame by frame (`<DIR>/<slug>_f07.png`, from the
// click frame on), as the frames were drawn; the PNG writing between frames gives the worker more time.
std::string pathShots;

template <typename F> PathTiming timePath(engine::Engine& eng, const std::string& what, F first, bool level = true,
                                          const std::string& slug = {}) {
  PathTiming p;
  bool revealed = false;
  int after = 0;
  for (int i = 0; i < 200 && after < 25; ++i) {
    auto t0 = Clock::now();
    double t = i == 0 ? first() : stepTimed(eng);
    if (!pathShots.empty() && !slug.empty() && i < 30) {
      char name[32];
      std::snprintf(name, sizeof name, "_f%02d.png", i);
      eng.renderer().savePng(pathShots + "/" + slug + name);
    }
    bool covered = coveredNow(eng);
    const char* label = i == 0 ? "click frame" : covered ? "frame under the cover" : !revealed ? "first uncovered frame" : "frame after";
    explain((what + ": " + label).c_str(), -1, "", t);
    if (i == 0) p.clickMs = t;
    else if (covered) { p.coveredMax = std::max(p.coveredMax, t); ++p.coveredFrames; }
    else if (!revealed) p.revealMs = t;
    else p.afterMax = std::max(p.afterMax, t);
    if (!covered && (!level || game::LevelManager::Instance())) {
      if (revealed) ++after;
      revealed = true;
    }
    std::this_thread::sleep_until(t0 + std::chrono::milliseconds(20));
  }
  // The scene as it stays once the way in is over, for comparing builds whatever frame the cover lifted on.
  if (!pathShots.empty() && !slug.empty()) eng.renderer().savePng(pathShots + "/" + slug + "_end.png");
  std::printf("%s: click frame %.2f ms; under the cover %.2f ms (%d frames); first uncovered frame %.2f ms; "
              "the 25 frames after %.2f ms; slowest %.2f ms\n",
              what.c_str(), p.clickMs, p.coveredMax, p.coveredFrames, p.revealMs, p.afterMax, p.slowest());
  std::fflush(stdout);
  return p;
}

struct Row {
  int round, level;
  std::string label;
  std::string mode;
  int fingerFrames = 0;
  double p50 = 0, p99 = 0, max = 0, switchMs = 0;
  double coveredMax = 0, revealMs = 0;  // frames under the switch cover, and the first after it
  int sentBy = 0, coveredFrames = 0;  // the covered frame after which nothing was left to send, of how many
  size_t unsentAtReveal = 0;          // pictures still being drawn or sent when the cover lifted
  long rssKb = 0, peakKb = 0;
  double cpuMiB = 0, sdlMiB = 0, heapMiB = 0;
  bool won = false;
  bool cold = false;  // played with nothing read or drawn ahead
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 1, levels = 0;
  std::string device = "phone", shots, csv;
  bool textures = false, cold = false, coldLast = false, chapters = true, noWorker = false, startPaths = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--rounds") rounds = std::max(1, std::atoi(next().c_str()));
    else if (a == "--levels") levels = std::max(0, std::atoi(next().c_str()));
    else if (a == "--device") device = next();
    else if (a == "--shots") shots = next();
    else if (a == "--csv") csv = next();
    else if (a == "--textures") textures = true;
    else if (a == "--cold") cold = true;
    else if (a == "--cold-last") coldLast = true;
    else if (a == "--no-chapters") chapters = false;
    else if (a == "--no-worker") noWorker = true;
    else if (a == "--no-start") startPaths = false;
    else if (a == "--why") {
      whyOver = 4;
      if (i + 1 < argc && std::isdigit(static_cast<unsigned char>(argv[i + 1][0]))) whyOver = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: level_bench [--rounds N] [--levels N] [--no-chapters] [--device PROFILE] [--shots DIR] [--csv FILE] "
                           "[--textures] [--cold] [--cold-last] [--no-worker] [--why [MS]] [--no-start]\n");
      return 2;
    }
  }
  engine::log::init("", true);
  game::registerAllComponents();
  fs::path dataDir = fs::temp_directory_path() / ("pi-levelbench-" + std::to_string(::getpid()));
  fs::remove_all(dataDir);

  engine::EngineConfig cfg;
  cfg.dataDir = dataDir.string();
  cfg.contentDir = PI_SOURCE_CONTENT_DIR;
  cfg.renderEveryFrame = true;
  cfg.quietLog = true;
  cfg.device = engine::DeviceProfile::byName(device);
  if (whyOver >= 0) engine::FrameProbe::setEnabled(true);
  // Cold: nothing of the next level read ahead while a level is played.
  auto goCold = [&] {
    engine::ArtPrefetch::get().clear();
    engine::ArtPrefetch::get().setReadAheadEnabled(false);
    if (noWorker) engine::ArtPrefetch::get().setEnabled(false);
  };
  if (cold) goCold();
  long rssStart = statusKb("VmRSS:");
  std::vector<Row> rows;
  double firstFrameMs = 0;
  {
    engine::Engine eng(cfg);
    auto& prefs = eng.prefs();
    // The root's LevelManager names the mode.
    auto modeOf = [](const nlohmann::json& doc) {
      std::string mode = "?";
      if (doc.contains("objects"))
        for (auto& o : doc["objects"])
          for (auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "LevelManager") mode = c.value("mode", "?");
      return mode;
    };
    std::vector<BenchLevel> plan;
    for (int n = 1; levels == 0 || n <= levels; ++n) {
      std::string err;
      auto doc = engine::Assets::get().loadJson("Levels/Level" + std::to_string(n) + ".json", err);
      if (!doc) break;
      plan.push_back({game::Chapter::Max, n, std::to_string(n), modeOf(*doc),
                      engine::parsePointerScript(doc->value("solution", ""))});
    }
    const size_t mainLevels = plan.size();
    for (int c = 0; chapters && c < static_cast<int>(game::Chapter::Max); ++c) {
      auto chapter = static_cast<game::Chapter>(c);
      std::string name = game::chapterName(chapter);
      for (int n = 1;; ++n) {
        std::string err;
        auto doc = engine::Assets::get().loadJson("LevelsChapter" + name + "/Level" + std::to_string(n) + ".json", err);
        if (!doc) break;
        plan.push_back({chapter, n, name + " " + std::to_string(n), modeOf(*doc),
                        engine::parsePointerScript(doc->value("solution", ""))});
      }
    }
    if (plan.empty()) {
      std::fprintf(stderr, "no level templates under %s\n", PI_SOURCE_CONTENT_DIR);
      return 1;
    }
    const int maxLevel = static_cast<int>(mainLevels);
    prefs.setInt(game::Constant::CURRENTLEVEL, 1);

    engine::ScriptPlayer* player = nullptr;
    eng.setFrameHook([&] { if (player) player->tick(eng); });
    if (!eng.world().loadScene("Boot")) {
      std::fprintf(stderr, "the Boot scene does not load\n");
      return 1;
    }
    // A solution is written from a fresh start: level 1's starts with the boot splash.
    bool first = true;
    auto shot = [&](int round, const BenchLevel& bl, const char* what) {
      if (shots.empty() || round != 0) return;
      fs::create_directories(shots);
      std::string name = game::isMainSequence(bl.chapter) ? "level" : "chapter" + game::chapterName(bl.chapter) + "_level";
      eng.saveScreenshot(shots + "/" + name + std::to_string(bl.number) + "_" + what + ".png");
    };
    // Into the first level of a chapter (or of the main sequence) as the menu goes there once the
    // chapter is unlocked: the play scene loaded anew for it.
    auto enter = [&](game::Chapter chapter) {
      if (game::isMainSequence(chapter)) {
        prefs.setInt(game::Constant::CURRENTLEVEL, 1);
      } else {
        std::string name = game::chapterName(chapter);
        prefs.setInt(game::Constant::UnlockChapter + name, 1);
        prefs.setInt(game::Constant::CURRENTLEVEL_CHAPTER + name, 1);
      }
      game::GameManager::Instance()->currentChapter = chapter;
      game::GameManager::Instance()->LoadScene("GamePlay");
      // Paced as a window paces them, so the art drawn on workers is in when the level starts.
      for (int i = 0; i < 40; ++i) {
        auto t0 = Clock::now();
        eng.step();
        std::this_thread::sleep_until(t0 + std::chrono::milliseconds(20));
      }
    };

    for (int round = 0; round < rounds; ++round) {
      // --cold-last: the last round is played cold, in the same process, for the same-run comparison.
      if (coldLast && round == rounds - 1 && rounds > 1) goCold();
      for (size_t li = 0; li < plan.size(); ++li) {
        const BenchLevel& bl = plan[li];
        const int level = static_cast<int>(li) + 1;  // place in the run
        const bool inChapter = !game::isMainSequence(bl.chapter);
        const bool lastOfChapter = inChapter && (li + 1 == plan.size() || plan[li + 1].chapter != bl.chapter);
        if (inChapter && bl.number == 1) enter(bl.chapter);
        Row row{round, level, bl.label, bl.mode};
        row.cold = !engine::ArtPrefetch::get().readAheadEnabled();
        std::vector<double> finger;
        engine::ScriptPlayer sp(bl.solution.commands);
        player = &sp;
        if (first) {
          auto a = Clock::now();
          eng.step();
          firstFrameMs = ms(Clock::now() - a);
          first = false;
        }
        shot(round, bl, "start");
        int frames = 0, midAt = -1;
        while (!sp.finished() && frames < 50 * 120) {
          bool down = engine::Input::pointerHeld();
          engine::FrameProbe::take(), engine::FrameProbe::takeNotes();
          auto t0 = Clock::now();
          eng.step();
          double t = ms(Clock::now() - t0);
          if (down || engine::Input::pointerHeld()) {
            explain("finger-down frame", round, bl.label, t);
            finger.push_back(t);
            if (midAt < 0 && finger.size() == 10) midAt = frames;
          }
          if (frames == midAt) shot(round, bl, "mid");
          ++frames;
          // The cover that opens the play scene (level 1, a chapter's first level) is paced as a
          // window paces it, like the switch's below: the art worker gets its real half second.
          if (coveredNow(eng)) std::this_thread::sleep_until(t0 + std::chrono::milliseconds(20));
        }
        player = nullptr;
        // The win: the success picture shows, then Next.
        for (int i = 0; i < 30; ++i) eng.step();
        shot(round, bl, "win");
        for (int i = 0; i < 400 && !engine::screenCenterOfNamed(eng, "btnNext"); ++i) eng.step();
        // A player answers the rating popup with "Later" before going on.
        for (int i = 0; i < 100; ++i) eng.step();
        if (auto later = engine::screenCenterOfNamed(eng, "Later")) {
          eng.input().injectPress(*later);
          eng.step();
          eng.input().injectRelease();
          for (int i = 0; i < 30; ++i) eng.step();
        }
        if (inChapter)
          row.won = prefs.getInt(game::Constant::MAXLEVEL_CHAPTER + game::chapterName(bl.chapter), 1) > bl.number;
        else
          row.won = prefs.getInt(game::Constant::MAXLEVEL, 1) > bl.number || bl.number == maxLevel;
        // Next on a chapter's last level opens the chapter-complete popup, not a level: the run
        // goes on into the next chapter from the menu's way in instead.
        auto next = lastOfChapter ? std::nullopt : engine::screenCenterOfNamed(eng, "btnNext");
        if (!next && !lastOfChapter) std::fprintf(stderr, "level %s: no Next button after the win\n", bl.label.c_str());
        if (next) {
          // Cold: the next level's template is read at Next, not remembered from an earlier round.
          if (row.cold) engine::Assets::get().forgetDocuments();
          eng.input().injectPress(*next);
          eng.step();
          eng.input().injectRelease();
          // The release is the click: Next runs, the next level is set up and drawn.
          row.switchMs = timedStep(eng, "Next frame", round, bl.label);
        }
        // The cover hides the next level for half a second, then lifts: time those frames too, and
        // the first one that shows the level (everything it draws must be ready by then). These
        // frames are paced as a window paces them (50 a second), so that work done beside the
        // main thread gets the real half second, not the few milliseconds of a headless run.
        engine::GameObject* cover = eng.world().find("transitionNext");
        bool revealed = false;
        for (int i = 0; i < 40; ++i) {
          engine::FrameProbe::take(), engine::FrameProbe::takeNotes();
          auto t0 = Clock::now();
          eng.step();
          double t = ms(Clock::now() - t0);
          bool covered = cover && cover->activeSelf();  // drawn under the cover
          if (next && (covered || !revealed))
            explain(covered ? "frame under the cover" : "first uncovered frame", round, bl.label, t);
          std::this_thread::sleep_until(t0 + std::chrono::milliseconds(20));
          if (!next) continue;
          if (covered) {
            row.coveredMax = std::max(row.coveredMax, t);
            ++row.coveredFrames;
            if (engine::ArtPrefetch::get().pending() > 0) row.sentBy = row.coveredFrames + 1;
          } else if (!revealed) {
            revealed = true;
            row.revealMs = t;
          }
          if (covered) row.unsentAtReveal = engine::ArtPrefetch::get().pending();
        }
        row.fingerFrames = static_cast<int>(finger.size());
        row.p50 = percentile(finger, 0.5);
        row.p99 = percentile(finger, 0.99);
        row.max = percentile(finger, 1.0);
        row.rssKb = statusKb("VmRSS:");
        row.peakKb = statusKb("VmHWM:");
        resetPeak();
        auto live = engine::Texture2D::liveStats();
        struct mallinfo2 heap = mallinfo2();
        row.heapMiB = static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576.0;
        row.cpuMiB = live.cpuBytes / 1048576.0;
        row.sdlMiB = live.sdlBytes / 1048576.0;
        rows.push_back(row);
        std::printf("round %d level %-10s %-6s %s frames %4d  median %6.2f ms  p99 %6.2f ms  max %6.2f ms  switch %7.2f ms  rss %6.1f MiB"
                    "  peak %6.1f MiB  covered %6.2f reveal %6.2f ms  heap %5.1f MiB  pictures %4zu: cpu %5.1f sdl %5.1f MiB\n",
                    round + 1, row.label.c_str(), row.mode.c_str(), row.won ? "won " : "LOST", row.fingerFrames, row.p50, row.p99, row.max,
                    row.switchMs, row.rssKb / 1024.0, row.peakKb / 1024.0, row.coveredMax, row.revealMs, row.heapMiB, live.count, row.cpuMiB, row.sdlMiB);
        if (textures) {
          // The largest pictures alive, to see what holds the memory.
          std::vector<std::pair<size_t, std::string>> big;
          engine::Texture2D::forEachLive([&](const engine::Texture2D& t) {
            std::string name = t.label().empty() ? "(made)" : t.label();
            if (auto p = name.find("/content/"); p != std::string::npos) name = name.substr(p + 9);
            big.emplace_back(t.memoryBytes(), name + " " + std::to_string(t.width()) + "x" + std::to_string(t.height()) +
                                                  (t.holdsPixels() ? " cpu" : ""));
          });
          std::sort(big.rbegin(), big.rend());
          for (size_t i = 0; i < big.size() && i < 40 && big[i].first > 0; ++i)
            std::printf("    %7.2f MiB  %s\n", big[i].first / 1048576.0, big[i].second.c_str());
        }
        std::fflush(stdout);
        auto* gpm = game::GamePlayManager::Instance();
        if (!gpm) break;
        if (li + 1 == plan.size() && round + 1 < rounds) {
          if (inChapter) {
            enter(game::Chapter::Max);
          } else {
            // Back to level 1 for the next round, through the same Next path.
            prefs.setInt(game::Constant::CURRENTLEVEL, 1);
            gpm->SetupLevel();
            for (int i = 0; i < 40; ++i) eng.step();
          }
        }
      }
    }

    // ---- references, same process, same moment (after the memory figures: they allocate frames) ----
    int w = cfg.device.width, h = cfg.device.height;
    std::vector<std::uint32_t> src(static_cast<size_t>(w) * h, 0xff336699u), dst(src.size());
    double memcpyMs = timed(50, [&] { std::memcpy(dst.data(), src.data(), src.size() * 4); });
    SDL_Surface* a1 = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* b1 = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(a1, nullptr, 0xff336699u);
    SDL_SetSurfaceBlendMode(a1, SDL_BLENDMODE_BLEND);
    double blitMs = timed(50, [&] { SDL_BlitSurface(a1, nullptr, b1, nullptr); });
    SDL_SetSurfaceBlendMode(a1, SDL_BLENDMODE_NONE);
    double copyMs = timed(50, [&] { SDL_BlitSurface(a1, nullptr, b1, nullptr); });
    SDL_FreeSurface(a1);
    SDL_FreeSurface(b1);

    double worst50 = 0, worst99 = 0;
    for (auto& r : rows) {
      worst50 = std::max(worst50, r.p50);
      worst99 = std::max(worst99, r.p99);
    }
    // The switches, drawn ahead (the normal path) or cold.
    auto switchLine = [&](bool coldRows) {
      std::vector<double> switches, covered, reveals, windows, sentBy;
      int unsent = 0;
      for (auto& r : rows) {
        if (r.cold != coldRows || r.switchMs <= 0) continue;  // no Next (the last level)
        sentBy.push_back(r.sentBy);
        if (r.unsentAtReveal > 0) ++unsent;
        switches.push_back(r.switchMs);
        covered.push_back(r.coveredMax);
        reveals.push_back(r.revealMs);
        windows.push_back(std::max({r.switchMs, r.coveredMax, r.revealMs}));
      }
      if (switches.empty()) return;
      std::printf("level switch%s, median / worst: Next frame %.2f / %.2f ms; frames under the cover %.2f / %.2f ms; "
                  "first uncovered frame %.2f / %.2f ms; slowest of the three %.2f / %.2f ms\n",
                  coldRows ? " (cold: nothing read or drawn ahead)" : " (drawn ahead)", percentile(switches, 0.5),
                  percentile(switches, 1), percentile(covered, 0.5), percentile(covered, 1), percentile(reveals, 0.5),
                  percentile(reveals, 1), percentile(windows, 0.5), percentile(windows, 1));
      // Everything the level's pictures need is sent before the cover lifts: by which covered frame.
      std::printf("  all sent by covered frame (median / worst) %.0f / %.0f; switches with pictures still unsent when the cover lifted: %d of %zu\n",
                  percentile(sentBy, 0.5), percentile(sentBy, 1), unsent, switches.size());
    };
    long minRss = 1L << 40, maxRss = 0, peak = 0;
    std::string peakLevel;
    for (auto& r : rows) {
      if (r.level > 1) { minRss = std::min(minRss, r.rssKb); maxRss = std::max(maxRss, r.rssKb); }
      if (r.peakKb > peak) { peak = r.peakKb; peakLevel = r.label; }
    }
    // The peak is read level by level, before the references below allocate frames of their own.
    std::printf("\nfirst frame %.1f ms; rss before the engine %.1f MiB, peak %.1f MiB (while level %s was played or left)\n",
                firstFrameMs, rssStart / 1024.0, peak / 1024.0, peakLevel.c_str());
    std::printf("worst level: median %.2f ms, p99 %.2f ms\n", worst50, worst99);
    switchLine(false);
    switchLine(true);
    std::printf("rss after each level (from level 2): %.1f .. %.1f MiB\n", minRss / 1024.0, maxRss / 1024.0);
    std::printf("references: memcpy of one %dx%d frame %.2f ms; blended blit of a full-screen picture %.2f ms; plain copy %.2f ms\n",
                w, h, memcpyMs, blitMs, copyMs);
    if (!csv.empty()) {
      std::ofstream out(csv);
      out << "round,level,mode,won,finger_frames,median_ms,p99_ms,max_ms,switch_ms,rss_kb,peak_kb\n";
      for (auto& r : rows)
        out << r.round + 1 << ',' << r.label << ',' << r.mode << ',' << r.won << ',' << r.fingerFrames << ',' << r.p50 << ','
            << r.p99 << ',' << r.max << ',' << r.switchMs << ',' << r.rssKb << ',' << r.peakKb << '\n';
    }
    eng.quit();
  }
  fs::remove_all(dataDir);

  if (startPaths) {
    // The ways into a level with nothing read ahead, in a fresh engine on a fresh install (with
    // the first chapter unlocked): the start (the splash opens level 1), the menu's Play, and the
    // first level of a chapter chosen in the menu.
    engine::Assets::get().forgetDocuments();
    engine::ArtPrefetch::get().clear();
    // As the game does it: the splash and the menu have the level they open drawn ahead (no
    // level played before read anything of it).
    engine::ArtPrefetch::get().setReadAheadEnabled(true);
    if (!noWorker) engine::ArtPrefetch::get().setEnabled(true);
    std::printf("\nways into a level that no level before read ahead (paced at 50 frames a second):\n");
    engine::Engine eng(cfg);
    if (!shots.empty()) {
      pathShots = shots;
      fs::create_directories(shots);
    }
    std::string chapter = game::chapterName(static_cast<game::Chapter>(0));
    eng.prefs().setInt(std::string(game::Constant::UnlockChapter) + chapter, 1);
    if (!eng.world().loadScene("Boot")) {
      std::fprintf(stderr, "the Boot scene does not load\n");
      return 1;
    }
    // The splash's frames, up to the one that opens the play scene.
    timePath(eng, "start (splash to level 1)", [&] {
      double t = 0;
      auto inPlay = [&] { return eng.world().currentScene().name() == "GamePlay"; };
      for (int i = 0; i < 400 && !inPlay(); ++i) {
        auto t0 = Clock::now();
        t = stepTimed(eng);
        if (!inPlay()) std::this_thread::sleep_until(t0 + std::chrono::milliseconds(20));
      }
      return t;
    });
    wait(eng, 50);
    auto toMenu = [&] {
      // (The first tap of a fresh install may go to level 1's tutorial: tap again.)
      bool opened = false;
      for (int tries = 0; tries < 3 && !opened; ++tries) {
        click(eng, "btnSetting");
        wait(eng, 60);
        opened = click(eng, "btnMenu");
      }
      if (!opened) std::fprintf(stderr, "no menu button in the settings\n");
      timePath(eng, "  menu opened from the play scene", [&] { return stepTimed(eng); }, false, "menu_from_play");
      wait(eng, 50);
    };
    toMenu();
    if (!click(eng, "BtnTapToStart")) std::fprintf(stderr, "no Play button in the menu\n");
    else timePath(eng, "menu Play (level 1)", [&] { return stepTimed(eng); });
    wait(eng, 50);
    toMenu();
    if (!click(eng, "BtnChapter0")) std::fprintf(stderr, "no chapter button in the menu\n");
    else timePath(eng, "chapter " + chapter + " from the menu (level 1)", [&] { return stepTimed(eng); }, true, "chapter_from_menu");
    eng.quit();
    fs::remove_all(dataDir);
  }
  return 0;
}
