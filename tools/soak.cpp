// The soak run: one process plays the whole main sequence several times over with each level's own
// solution, through the play scene's real loop (win, Next, coins flying, the next level set up in
// place), and watches the process's memory and log.
//
//   soak [--content DIR] [--loops N] [--levels N] [--tolerance-mb M] [--heap-tolerance-mb H] [--data-dir DIR]
//        [--render]
//
// Prints one line per level with the resident memory and the heap in use after it, then a verdict.
// Fails (exit 1) when a level's solution does not win, when any error line reaches the log, or when
// memory keeps growing from loop to loop: the highest resident size of the last loop may exceed that
// of the second by at most M MB (default 4), and the heap in use after a level of the last loop may
// exceed what it was after the same level of the second loop by at most H MB (the median over the
// levels, default 1). The first loop fills the caches, so it is not compared. The heap is counted by
// the allocator (AddressSanitizer's in a sanitizer build, whose resident size mostly measures its own
// quarantine), so it sees a leak the resident size hides in noise. --levels plays only the first N.
// A rate popup that opens on a win is put off with its "Later" button, as most players do.
// --grow-kb K keeps K KB more after every level, as a cache that never shrinks would: a check that
// the soak itself sees growth. --render draws every frame, as the window does (pictures, texts and
// the frame then count in the memory figures), and also prints the peak resident size of the run.
#include <malloc.h>
#include <spdlog/sinks/base_sink.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/app/pointer_script.h"
#include "engine/app/screen_points.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/log.h"
#include "engine/render/art_prefetch.h"
#include "engine/storage/prefs_store.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/game_components.h"
#include "game/gameplay/game_play_manager.h"

namespace fs = std::filesystem;

namespace {

// Counts the log's error lines and keeps the first few.
class ErrorCounter : public spdlog::sinks::base_sink<std::mutex> {
 public:
  int count = 0;
  std::vector<std::string> first;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (msg.level < spdlog::level::err) return;
    ++count;
    if (first.size() < 5) first.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

// The process's peak resident size so far (VmHWM), in MB; 0 when it cannot be read.
double peakMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What AddressSanitizer's allocator holds for the program; absent (null) in a build without it.
extern "C" __attribute__((weak)) size_t __sanitizer_get_current_allocated_bytes();

// The heap in use, in MB: the sanitizer's count when there is one, else glibc's.
double heapMb() {
  double bytes;
  if (__sanitizer_get_current_allocated_bytes) {
    bytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
  } else {
    const struct mallinfo2 mi = mallinfo2();
    bytes = static_cast<double>(mi.uordblks) + static_cast<double>(mi.hblkhd);
  }
  return bytes / (1024.0 * 1024.0);
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Runs frames until `script` has played out, at most `limit` frames.
bool play(engine::Engine& eng, const std::string& script, int limit, std::string& problem) {
  auto parsed = engine::parsePointerScript(script);
  if (!parsed.ok()) {
    problem = parsed.error;
    return false;
  }
  engine::ScriptPlayer player(parsed.commands);
  eng.setFrameHook([&] { player.tick(eng); });
  int frames = 0;
  while (!player.finished() && frames < limit) {
    eng.step();
    ++frames;
  }
  eng.setFrameHook({});
  for (auto& w : player.warnings()) problem += (problem.empty() ? "" : "; ") + w;
  return player.finished() && problem.empty();
}

void steps(engine::Engine& eng, int n) {
  for (int i = 0; i < n; ++i) eng.step();
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = engine::findContentDir(argv[0]);
  std::string dataDir;
  int loops = 3;
  int onlyLevels = 0;
  double toleranceMb = 4;
  double heapToleranceMb = 1;
  int growKb = 0;
  bool render = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--content" && i + 1 < argc) content = argv[++i];
    else if (a == "--data-dir" && i + 1 < argc) dataDir = argv[++i];
    else if (a == "--loops" && i + 1 < argc) loops = std::max(2, std::atoi(argv[++i]));
    else if (a == "--levels" && i + 1 < argc) onlyLevels = std::max(1, std::atoi(argv[++i]));
    else if (a == "--tolerance-mb" && i + 1 < argc) toleranceMb = std::atof(argv[++i]);
    else if (a == "--heap-tolerance-mb" && i + 1 < argc) heapToleranceMb = std::atof(argv[++i]);
    else if (a == "--grow-kb" && i + 1 < argc) growKb = std::max(0, std::atoi(argv[++i]));
    else if (a == "--render") render = true;
    else {
      std::fprintf(stderr,
                   "usage: soak [--content DIR] [--loops N] [--levels N] [--tolerance-mb M] [--heap-tolerance-mb H]"
                   " [--data-dir DIR] [--render]\n");
      return 2;
    }
  }
  const bool ownDataDir = dataDir.empty();
  if (ownDataDir) dataDir = (fs::temp_directory_path() / ("pi-soak-" + std::to_string(::getpid()))).string();
  fs::remove_all(dataDir);

  engine::log::init("", true);
  auto errors = std::make_shared<ErrorCounter>();
  spdlog::default_logger()->sinks().push_back(errors);
  game::registerAllComponents();

  std::vector<std::vector<double>> rss(static_cast<size_t>(loops)), heap(static_cast<size_t>(loops));
  std::vector<std::string> failures;
  int ratePopups = 0;
  {
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir;
    cfg.contentDir = content;
    cfg.quietLog = true;
    cfg.renderEveryFrame = render;
    engine::Engine eng(cfg);
    std::vector<std::vector<char>> grown;  // --grow-kb
    if (!eng.world().loadScene("Boot")) {
      std::fprintf(stderr, "soak: the Boot scene does not load\n");
      return 1;
    }
    steps(eng, 150);  // the splash, then the play scene
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm || !game::GamePlayManager::Instance()) {
      std::fprintf(stderr, "soak: the play scene did not open\n");
      return 1;
    }
    const int levels = onlyLevels > 0 ? std::min(onlyLevels, gm->maxLevel) : gm->maxLevel;
    std::printf("soak: %d levels, %d loops, start rss %.1f MB heap %.1f MB\n", levels, loops, residentMb(), heapMb());
    for (int loop = 0; loop < loops; ++loop) {
      // The developer jump back to the first level, as the in-level tools do.
      eng.prefs().setInt(game::Constant::CURRENTLEVEL, 1);
      eng.world().loadScene("GamePlay");
      steps(eng, 30);
      for (int n = 1; n <= levels; ++n) {
        game::GamePlayManager* gpm = game::GamePlayManager::Instance();
        std::string problem;
        std::string err;
        const std::string path = "Levels/Level" + std::to_string(n);
        auto doc = engine::Assets::get().loadJson(path + ".json", err);
        const std::string solution = doc ? doc->value("solution", "") : "";
        if (!gpm || gpm->currentLevel != n) {
          problem = "the play scene is not on level " + std::to_string(n);
        } else if (solution.empty()) {
          problem = "no solution (" + err + ")";
        } else if (play(eng, solution, 50 * 120, problem)) {
          steps(eng, 150);  // the success timeline runs out
          if (gpm->gameState != game::GameState::Win) problem = "the solution does not win";
        }
        if (problem.empty() && engine::screenCenterOfNamed(eng, "Later")) {
          play(eng, "click Later\nwait 1\n", 50 * 5, problem);  // the rate popup, put off
          ++ratePopups;
        }
        if (problem.empty() && n < levels) {
          play(eng, "click btnNext\nwait 2\n", 50 * 10, problem);  // coins fly, the next level is set up
        }
        if (growKb > 0) grown.emplace_back(static_cast<size_t>(growKb) * 1024, '\1');
        // Measured once the next level's pictures, drawn ahead on workers, are in: otherwise the
        // figure depends on how far the workers got.
        engine::ArtPrefetch::get().finish();
        rss[loop].push_back(residentMb());
        heap[loop].push_back(heapMb());
        std::printf("soak: loop %d level %2d  rss %7.1f MB  heap %7.1f MB  errors %d%s%s\n", loop + 1, n,
                    rss[loop].back(), heap[loop].back(), errors->count, problem.empty() ? "" : "  FAILED: ",
                    problem.c_str());
        std::fflush(stdout);
        if (!problem.empty()) {
          failures.push_back("loop " + std::to_string(loop + 1) + " level " + std::to_string(n) + ": " + problem);
          // Go on with the next level through the developer jump.
          eng.prefs().setInt(game::Constant::CURRENTLEVEL, std::min(n + 1, levels));
          eng.world().loadScene("GamePlay");
          steps(eng, 30);
        }
      }
    }
    eng.quit();
  }
  if (ownDataDir) fs::remove_all(dataDir);

  const double second = *std::max_element(rss[1].begin(), rss[1].end());
  const double last = *std::max_element(rss.back().begin(), rss.back().end());
  std::printf("soak: %d rate popup(s) put off\n", ratePopups);
  if (render) std::printf("soak: peak rss of the run %.1f MB (drawn every frame)\n", peakMb());
  std::printf("soak: highest rss loop 2 %.1f MB, loop %d %.1f MB (growth %.1f MB, allowed %.1f)\n", second, loops, last,
              last - second, toleranceMb);
  std::vector<double> heapGrowth;
  for (size_t n = 0; n < heap.back().size() && n < heap[1].size(); ++n) heapGrowth.push_back(heap.back()[n] - heap[1][n]);
  const double heapGrown = median(heapGrowth);
  std::printf("soak: heap after each level, loop %d against loop 2: median growth %.2f MB (allowed %.2f)\n", loops,
              heapGrown, heapToleranceMb);
  bool ok = failures.empty();
  for (auto& f : failures) std::printf("soak: FAILED %s\n", f.c_str());
  if (errors->count > 0) {
    ok = false;
    std::printf("soak: FAILED %d error line(s) in the log, first: %s\n", errors->count, errors->first.front().c_str());
  }
  if (last - second > toleranceMb) {
    ok = false;
    std::printf("soak: FAILED resident memory grows from loop to loop\n");
  }
  if (heapGrown > heapToleranceMb) {
    ok = false;
    std::printf("soak: FAILED the heap grows from loop to loop\n");
  }
  std::printf("soak: %s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
