// Plays every shipped level template headless from a fresh data dir: its solution must win it,
// its mistake must not, and its objects must fill the roles its mode needs.
//
//   level_checker [--content DIR] [--only Levels/Level3] [--shots DIR] [--sheet DIR] [--device NAME]
//
// Prints one line per level and a closing "N passed, N failed"; exits 1 when any failed.
// --shots keeps the last frame of each run; --sheet keeps what a newcomer sees of a level: the
// start, the mistake just after its release, and the win 0.6 s and 3 s after the solution's
// release (<level>_start.png, _mistake.png, _win06.png, _win3.png), on the --device profile.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/device_profile.h"
#include "engine/app/engine.h"
#include "engine/app/pointer_script.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/log.h"
#include "engine/storage/prefs_store.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/game_components.h"
#include "game/levels/level_roles.h"

namespace fs = std::filesystem;

namespace {

// One level to check, built by shippedLevels from a file name and handed to playsToWin. The path
// without ".json" matches --only exactly and names the pictures; the chapter decides which
// preference keys hold the level's progress.
struct LevelRef {
  std::string path;       // "Levels/Level3" or "LevelsChapterHuman/Level1"
  game::Chapter chapter;  // Max for the main sequence
  int number;
};

// Scans two folder levels below the content folder and keeps names that match the pattern in full.
// A folder that can't be opened sets the error code and gives nothing to iterate, so the list may
// come back empty.
std::vector<LevelRef> shippedLevels(const std::string& content) {
  std::vector<LevelRef> out;
  std::regex file("Level([0-9]+)\\.json");
  std::error_code ec;
  for (auto& dir : fs::directory_iterator(content, ec)) {
    std::string name = dir.path().filename().string();
    game::Chapter chapter = game::Chapter::Max;
    if (name == "Levels") {
    } else if (name.rfind("LevelsChapter", 0) == 0) {
      // "LevelsChapter" is 13 characters long, so "LevelsChapterHuman" leaves "Human". A suffix
      // that matches none of the chapter names for 0 to 3 skips the whole folder.
      std::string c = name.substr(13);
      bool known = false;
      for (int i = 0; i < 4; ++i)
        if (game::chapterName(static_cast<game::Chapter>(i)) == c) { chapter = static_cast<game::Chapter>(i); known = true; }
      if (!known) continue;
    } else {
      continue;
    }
    for (auto& f : fs::directory_iterator(dir.path(), ec)) {
      std::smatch m;
      std::string fn = f.path().filename().string();
      // "Level12.json" in "Levels" becomes path "Levels/Level12" and number 12.
      if (std::regex_match(fn, m, file)) out.push_back({name + "/Level" + m[1].str(), chapter, std::stoi(m[1].str())});
    }
  }
  // Higher chapter values come first. Within a chapter the order is numeric, so Level2 precedes
  // Level10, whatever order the directory gave.
  std::sort(out.begin(), out.end(), [](const LevelRef& a, const LevelRef& b) {
    return a.chapter != b.chapter ? a.chapter > b.chapter : a.number < b.number;
  });
  return out;
}

// A frame to keep: `seconds` after the script's end (or, with `fromStart`, after the boot).
struct Shot {
  float seconds;
  bool fromStart;
  std::string path;
};

// Plays `script` on a fresh install that starts at `level`; true when the level was won.
bool playsToWin(const LevelRef& level, const std::string& script, const std::string& content,
                std::string& problem, const std::string& shot, const engine::DeviceProfile& device,
                std::vector<Shot> sheet = {}) {
  auto parsed = engine::parsePointerScript(script);
  if (!parsed.ok()) {
    problem = parsed.error;
    return false;
  }
  // The process id keeps checkers running side by side apart. Both runs of a level share this
  // folder, so it is emptied first: a maximum level stored by the solution run would otherwise
  // make the mistake run look won.
  fs::path dataDir = fs::temp_directory_path() / ("pi-levelcheck-" + std::to_string(::getpid()));
  fs::remove_all(dataDir);
  bool won = false;
  {
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir.string();
    cfg.contentDir = content;
    cfg.quietLog = true;
    cfg.device = device;
    engine::Engine eng(cfg);
    auto& prefs = eng.prefs();
    std::string chapterKey;
    // The level to start at is stored before Boot loads, under the plain key for the main sequence
    // or the key with the chapter name appended.
    if (level.chapter == game::Chapter::Max) {
      prefs.setInt(game::Constant::CURRENTLEVEL, level.number);
    } else {
      chapterKey = game::chapterName(level.chapter);
      prefs.setInt(game::Constant::CURRENTLEVEL_CHAPTER + chapterKey, level.number);
    }
    engine::ScriptPlayer player(parsed.commands);
    eng.setFrameHook([&] { player.tick(eng); });
    if (!eng.world().loadScene("Boot")) {
      problem = "the Boot scene does not load";
      return false;
    }
    if (level.chapter != game::Chapter::Max) game::GameManager::Instance()->currentChapter = level.chapter;
    // Turns seconds into frames at 50 a second, rounding to the nearest: 0.6 s is frame 30, 3 s is
    // frame 150. The added half stops a product just under a whole number from losing a frame.
    auto frameOf = [](float seconds) { return static_cast<int>(seconds * 50.0f + 0.5f); };
    // Saves the shots due at this frame. An endFrame of -1 means the script is still running, so
    // only shots counted from the start can match.
    auto keep = [&](int frame, int endFrame) {
      for (auto& s : sheet)
        if ((s.fromStart && frame == frameOf(s.seconds)) || (!s.fromStart && endFrame >= 0 && frame == endFrame + frameOf(s.seconds)))
          eng.saveScreenshot(s.path);
    };
    int frames = 0;
    // Gives up after 6000 frames, 120 s of game time, so a script that never finishes can't hang
    // the check.
    while (!player.finished() && frames < 50 * 120) { eng.step(); ++frames; keep(frames, -1); }
    const int end = frames;
    // These 160 frames, 3.2 s, must outlast the latest shot counted from the script's end, which
    // is at frame 150.
    for (int i = 0; i < 160; ++i) { eng.step(); ++frames; keep(frames, end); }  // the success timeline runs out
    for (auto& w : player.warnings()) problem += (problem.empty() ? "" : "; ") + w;
    std::string maxKey = level.chapter == game::Chapter::Max ? std::string(game::Constant::MAXLEVEL)
                                                             : game::Constant::MAXLEVEL_CHAPTER + chapterKey;
    // A win shows as a stored maximum above this level. With nothing stored the default is 1, so
    // level 1 counts as won only once 2 or more is stored.
    won = prefs.getInt(maxKey, 1) > level.number;
    if (!shot.empty()) eng.saveScreenshot(shot);
    eng.quit();
  }
  fs::remove_all(dataDir);
  return won;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = engine::findContentDir(argv[0]);
  std::string only, shots, sheet;
  engine::DeviceProfile device = engine::DeviceProfile::byName("phone");
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option without its value, or a device name that doesn't exist, falls through to the usage
    // text and exit code 2.
    if (a == "--content" && i + 1 < argc) content = argv[++i];
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else if (a == "--shots" && i + 1 < argc) shots = argv[++i];
    else if (a == "--sheet" && i + 1 < argc) sheet = argv[++i];
    else if (a == "--device" && i + 1 < argc && engine::DeviceProfile::exists(argv[i + 1])) device = engine::DeviceProfile::byName(argv[++i]);
    else {
      std::fprintf(stderr, "usage: level_checker [--content DIR] [--only Levels/LevelN] [--shots DIR] [--sheet DIR] [--device PROFILE]\n");
      return 2;
    }
  }
  std::error_code mk;
  if (!sheet.empty()) fs::create_directories(sheet, mk);
  if (!shots.empty()) fs::create_directories(shots, mk);
  engine::log::init("", true);
  game::registerAllComponents();
  // The level files are read here before any engine exists, so the content folder has to be set on
  // the assets directly.
  engine::Assets::get().setContentDir(content);

  int passed = 0, failed = 0;
  for (const LevelRef& level : shippedLevels(content)) {
    if (!only.empty() && level.path != only) continue;
    std::vector<std::string> problems;
    std::string err;
    auto doc = engine::Assets::get().loadJson(level.path + ".json", err);
    std::string solution, mistake, modeName = "?";
    if (!doc) {
      problems.push_back(err);
    } else {
      solution = doc->value("solution", "");
      mistake = doc->value("mistake", "");
      if (solution.empty()) problems.push_back("no solution");
      if (mistake.empty()) problems.push_back("no mistake");
      for (auto& p : game::checkLevelRoles(*doc, level.path, modeName)) problems.push_back(p);
    }
    bool solWon = false, misWon = true;
    // A level with a missing script or a role problem is reported without being played.
    if (problems.empty()) {
      std::string why;
      std::string shot = shots.empty() ? "" : shots + "/" + std::regex_replace(level.path, std::regex("/"), "_");
      std::string base = sheet.empty() ? "" : sheet + "/" + std::regex_replace(level.path, std::regex("/"), "_");
      std::vector<Shot> winShots, mistakeShots;
      if (!base.empty()) {
        winShots = {{0.6f, false, base + "_win06.png"}, {3.0f, false, base + "_win3.png"}};
        // The start picture comes from the mistake run, 120 frames after boot, so it shows an
        // untouched level only if the script hasn't acted by then.
        mistakeShots = {{2.4f, true, base + "_start.png"}, {0.1f, false, base + "_mistake.png"}};
      }
      solWon = playsToWin(level, solution, content, why, shot.empty() ? "" : shot + "_solution.png", device, winShots);
      if (!solWon) problems.push_back("solution does not win" + (why.empty() ? "" : " (" + why + ")"));
      // playsToWin appends its warnings to this text, so what the solution run left is cleared
      // first.
      why.clear();
      misWon = playsToWin(level, mistake, content, why, shot.empty() ? "" : shot + "_mistake.png", device, mistakeShots);
      if (misWon) problems.push_back("mistake wins");
    }
    bool ok = problems.empty();
    std::string detail;
    for (auto& p : problems) detail += (detail.empty() ? "" : "; ") + p;
    std::printf("%-30s %-7s %s%s%s\n", level.path.c_str(), modeName.c_str(), ok ? "ok" : "FAILED",
                ok ? "  (solution wins, mistake does not)" : ": ", detail.c_str());
    (ok ? passed : failed)++;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  // Requiring one pass makes an empty content folder, or an --only that matches no level, exit
  // with 1.
  return failed == 0 && passed > 0 ? 0 : 1;
}
