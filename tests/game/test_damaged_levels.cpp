// A level whose template is damaged on the device is skipped: the play scene shows the next level
// that loads (the nearest one before it at the end of the content), with that level's number and
// quest, and never an empty quest panel over an empty level area.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/object/world.h"
#include "engine/ui/text.h"
#include "game/core/constant.h"
#include "game/levels/level_manager.h"
#include "tests/support/game_fixture.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

class DamagedLevelTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    contentDir = content.path();
    fs::copy(PI_SOURCE_CONTENT_DIR, contentDir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    GameTest::SetUp();
  }
  void write(const std::string& relative, const std::string& text) {
    std::ofstream(contentDir + "/" + relative, std::ios::binary | std::ios::trunc) << text;
  }
  // Cuts a template short, as a broken download or a full disk leaves it.
  void cutShort(const std::string& relative) {
    std::ifstream in(contentDir + "/" + relative, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write(relative, text.substr(0, text.size() / 2));
  }
  std::string questShown() { return gpm()->textQuest ? gpm()->textQuest->text() : "<no quest text>"; }
  std::string levelShown() { return gpm()->textLevel ? gpm()->textLevel->text() : "<no level text>"; }
  // The level in the level area: its root's name ("Level4"), or "" when the area is empty.
  std::string levelInArea() {
    engine::GameObject* area = gpm()->parentLevel.get();
    if (!area) return "<no level area>";
    for (auto& child : area->children())
      if (child && !child->isPendingDestroy() && child->getComponent<LevelManager>()) return child->name();
    return "";
  }

  testing_support::TempDir content;
};

}  // namespace

TEST_F(DamagedLevelTest, ADamagedLevelIsSkippedAndThePanelShowsTheLevelPlayedInstead) {
  struct Case {
    const char* name;
    std::function<void()> damage;
    int stored;         // the CurrentLevel the player is on
    const char* shown;  // the level then shown
    const char* label;
  };
  const Case cases[] = {
      {"a template cut short", [this] { cutShort("Levels/Level3.json"); }, 3, "Level4", "LEVEL 4"},
      {"a template of garbage", [this] { write("Levels/Level3.json", "\x89PNG\r\n"); }, 3, "Level4",
       "LEVEL 4"},
      {"a template with no level in it",
       [this] { write("Levels/Level3.json", R"({"objects": [{"name": "Level3"}]})"); }, 3, "Level4",
       "LEVEL 4"},
      {"two damaged in a row", [this] {
         cutShort("Levels/Level3.json");
         fs::remove(contentDir + "/Levels/Level4.json");
       }, 3, "Level5", "LEVEL 5"},
      {"the last level: the one before it is played", [this] { cutShort("Levels/Level60.json"); }, 60,
       "Level59", "LEVEL 59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(contentDir);
    fs::copy(PI_SOURCE_CONTENT_DIR, contentDir, fs::copy_options::recursive);
    data.~TempDir();
    new (&data) testing_support::TempDir();
    c.damage();
    restart();
    boot([&] {
      skipFirstTips();
      prefs().setInt(Constant::CURRENTLEVEL, c.stored);
      prefs().setInt(Constant::MAXLEVEL, c.stored);
    });
    EXPECT_EQ(levelInArea(), c.shown);
    EXPECT_EQ(levelShown(), c.label);
    ASSERT_NE(gpm()->levelManager.get(), nullptr);
    EXPECT_FALSE(questShown().empty());
    EXPECT_EQ(questShown(), gpm()->levelManager->textQuest);
    EXPECT_EQ(gpm()->currentLevel, std::stoi(std::string(c.label).substr(6)));
    EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL, 0), c.stored) << "the stored progress is left alone";
  }
}

// Next into a damaged level: the quest panel does not keep the quest of the level just won.
TEST_F(DamagedLevelTest, NextIntoADamagedLevelShowsTheFollowingLevelsQuest) {
  cutShort("Levels/Level3.json");
  restart();
  boot([&] {
    skipFirstTips();
    prefs().setInt(Constant::CURRENTLEVEL, 2);
  });
  ASSERT_EQ(levelInArea(), "Level2");
  const std::string quest2 = questShown();
  gpm()->WinLevel(1);
  frames(60);
  gpm()->ClickButtonNext();
  frames(30);
  EXPECT_EQ(levelInArea(), "Level4");
  EXPECT_EQ(levelShown(), "LEVEL 4");
  EXPECT_NE(questShown(), quest2);
  EXPECT_EQ(questShown(), gpm()->levelManager->textQuest);
  // Winning the level shown moves the player on past it.
  gpm()->WinLevel(1);
  EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL, 0), 5);
}

TEST_F(DamagedLevelTest, ADamagedChapterLevelIsSkippedWithinItsChapter) {
  cutShort("LevelsChapterHuman/Level2.json");
  restart();
  boot([&] { skipFirstTips(); });
  prefs().setInt(std::string(Constant::CURRENTLEVEL_CHAPTER) + "Human", 2);
  gm()->currentChapter = Chapter::Human;
  gm()->LoadScene("GamePlay");
  frames(5);
  EXPECT_EQ(levelInArea(), "Level3");
  EXPECT_EQ(levelShown(), "HUMAN - LEVEL 3");
  ASSERT_NE(gpm()->levelManager.get(), nullptr);
  EXPECT_EQ(questShown(), gpm()->levelManager->textQuest);
}

// With no level that loads at all, the area stays empty and the quest panel says why.
TEST_F(DamagedLevelTest, WithNoPlayableLevelThePanelSaysSo) {
  for (const auto& e : fs::directory_iterator(contentDir + "/Levels")) write("Levels/" + e.path().filename().string(), "{");
  restart();
  boot();
  EXPECT_EQ(levelInArea(), "");
  EXPECT_EQ(questShown(), "This level is damaged.");
  EXPECT_FALSE(active(gpm()->tutorial_lv1)) << "no first-time tip over an empty area, and it is not used up";
  EXPECT_FALSE(prefs().hasKey(Constant::FIRSTTUT_LV1));
  EXPECT_FALSE(active(gpm()->btnHint)) << "a hint on nothing would be counted as used";
  frames(20);  // and the game goes on
}
