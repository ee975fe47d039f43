// Each themed chapter as a player meets it: from a fresh install into the menu, the locked chapter
// unlocked by its video, its levels won with their own solutions, the chapter-complete popup back to
// the main sequence, and the menu again, where the chapter now wears its "completed" badge.
// One test a chapter, so CTest runs the four in parallel.
#include <gtest/gtest.h>

#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.h"
#include "game/core/constant.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_run.h"

using namespace testing_support;

namespace {
struct ChapterCase {
  int index;         // the menu's BtnChapter<index>
  const char* name;  // the chapter's name in Boot.json and in the stored keys
};
void PrintTo(const ChapterCase& c, std::ostream* os) { *os << c.name; }

int chapterLevels(const std::string& name) {
  std::string err;
  auto boot = engine::Assets::get().loadJson("scenes/Boot.json", err);
  if (!boot) return 0;
  for (auto& o : (*boot)["objects"])
    for (auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "GameManager")
        for (auto& ch : c.value("listChapter", nlohmann::json::array()))
          if (ch.value("chapter_Name", "") == name) return ch.value("maxLevel", 0);
  return 0;
}

class ChapterRuns : public ::testing::TestWithParam<ChapterCase> {};
}  // namespace

TEST_P(ChapterRuns, UnlockedByItsVideoPlayedFromTheMenuToItsBadge) {
  const ChapterCase ch = GetParam();
  engine::Assets::get().setContentDir(PI_SOURCE_CONTENT_DIR);
  const int levels = chapterLevels(ch.name);
  ASSERT_GE(levels, 8) << ch.name;
  const std::string button = "BtnChapter" + std::to_string(ch.index);
  const std::string badge = "Done" + std::to_string(ch.index);

  // The boot splash waits for the services' readiness in real time, so give it room on a busy
  // machine; then the first main level is on screen and its settings panel leads to the menu.
  std::string script = "wait 8\nclick btnSetting\nwait 1\nclick btnMenu\nwait 2\n";
  // The chapter is locked: its button opens the unlock popup, whose video unlocks and opens it.
  script += "click " + button + "\nwait 1\nclick BtnWatchUnlock\nwait 7.5\n";
  for (int n = 1; n <= levels; ++n) {
    std::string err;
    std::string path = std::string("LevelsChapter") + ch.name + "/Level" + std::to_string(n) + ".json";
    auto level = engine::Assets::get().loadJson(path, err);
    ASSERT_TRUE(level) << err;
    script += (*level)["solution"].get<std::string>() + "\nwait 3\nclick btnNext\nwait 2\n";
  }
  // The chapter-complete popup goes back to the main sequence; from there, the menu once more.
  // The last click only finds the badge when the menu shows it.
  script += "click btnCompleteChapter\nwait 2\nclick btnSetting\nwait 1\nclick btnMenu\nwait 2\nclick " + badge + "\n";

  TempDir dir;
  writeFile(dir.file("play.txt"), script);
  RunResult r = runGame({"--headless", "--data-dir", dir.file("data"), "--script", dir.file("play.txt")},
                        {"PI_ADS=always"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Every click found its element, the badge included.
  EXPECT_EQ(r.output.find("no active element"), std::string::npos) << r.output;

  auto prefs = readPrefs(dir.file("data"));
  EXPECT_EQ(prefs[std::string(game::Constant::UnlockChapter) + ch.name].value, "1");
  EXPECT_EQ(std::stoi(prefs[std::string(game::Constant::MAXLEVEL_CHAPTER) + ch.name].value), levels + 1)
      << "every level of the chapter was won";
  // The main sequence was only visited, never advanced.
  EXPECT_EQ(prefs.count("MaxLevel") ? std::stoi(prefs["MaxLevel"].value) : 1, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryChapter, ChapterRuns,
                         ::testing::Values(ChapterCase{0, "Cheating"}, ChapterCase{1, "Human"},
                                           ChapterCase{2, "Circle"}, ChapterCase{3, "Around"}),
                         [](const ::testing::TestParamInfo<ChapterCase>& info) { return std::string(info.param.name); });
