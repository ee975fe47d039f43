/*
 * Checks how saved preferences and shipped content decide which level runs and what the player
 * sees. Two plain tests cover level numbering and the level files; the fixture tests run the game
 * itself. Nearly all of those call boot(), often with a callback that writes saved values for the
 * start to pick up, and then read the state of gpm() and gm(). Saved values outlive restart(), so
 * a test can boot twice to follow a counter, or must replace the data directory to begin clean.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "engine/assets/asset_loader.h"
#include "engine/time/time.h"
#include "game/core/constant.h"
#include "game/core/saved_records.h"
#include "game/levels/level_manager.h"
#include "game/services/local_analytics_log.h"
#include "game/services/services.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

TEST(LevelNumbers, TheContentFilterSkipsListedTemplates) {
  const std::vector<int> skips = {1, 3, 4, 8, 17, 25, 26, 31, 47, 50, 62, 103, 124, 151};
  struct Case { int shown, loaded; };
  // A shown number counts only the templates that are not listed. Shown 5 walks 2, 5, 6, 7, 9 and
  // so loads 9; shown 138 lies past all 14 entries and loads 138 + 14 = 152.
  for (Case c : {Case{1, 2}, Case{2, 5}, Case{5, 9}, Case{20, 27}, Case{138, 152}, Case{419, 433}})
    EXPECT_EQ(GamePlayManager::fixHintLevel(c.shown, skips), c.loaded) << c.shown;
  EXPECT_EQ(GamePlayManager::fixHintLevel(7, {}), 7);
}

TEST(ShippedContent, TheMainSequenceLengthIsTheNumberOfShippedLevels) {
  std::string err;
  engine::Assets::get().setContentDir(PI_SOURCE_CONTENT_DIR);
  // Assets is shared by the whole process, so documents cached by an earlier test must not stand
  // in for the ones in this directory.
  engine::Assets::get().clearCache();
  auto boot = engine::Assets::get().loadJson("scenes/Boot.json", err);
  ASSERT_TRUE(boot) << err;
  // Stays -1 when the scene has no GameManager or it lacks the field, which can never equal a file
  // count, so the comparison below fails.
  int maxLevel = -1;
  for (auto& o : (*boot)["objects"])
    for (auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "GameManager") maxLevel = c.value("maxLevel", -1);
  int shipped = 0;
  std::regex name("Level([0-9]+)\\.json");
  for (auto& f : std::filesystem::directory_iterator(std::string(PI_SOURCE_CONTENT_DIR) + "/Levels"))
    if (std::regex_match(f.path().filename().string(), name)) ++shipped;
  EXPECT_EQ(maxLevel, shipped);
  // An equal count does not prove an unbroken sequence: files 1, 2 and 4 also count as three, but
  // Level3 would be missing.
  for (int i = 1; i <= shipped; ++i)
    EXPECT_TRUE(engine::Assets::get().exists("Levels/Level" + std::to_string(i) + ".json")) << "gap at level " << i;
}

class GameFlowTest : public GameTest {};

TEST_F(GameFlowTest, AFreshStartPlaysLevelOneWithItsTutorialAndFreeHint) {
  boot();
  EXPECT_EQ(gpm()->currentLevel, 1);
  EXPECT_EQ(gpm()->textLevel->text(), "LEVEL 1");
  EXPECT_FALSE(gpm()->textQuest->text().empty());
  EXPECT_TRUE(active(gpm()->tutorial_lv1));
  EXPECT_TRUE(active(gpm()->modeDraw_Line));
  EXPECT_TRUE(active(gpm()->listUIMode[0]));
  EXPECT_FALSE(active(gpm()->listUIMode[1]));
  frames(10);  // the free hint follows 0.1 s later
  EXPECT_TRUE(gpm()->useHint);
  EXPECT_EQ(prefs().getInt(Constant::CountRewardAds), 1);
  EXPECT_EQ(prefs().getInt(Constant::CPA_COUNT_SESSION), 1);
}

TEST_F(GameFlowTest, TutorialRulesApplyTheFirstMatchOnly) {
  // A null shown means that none of the five overlays may be active; seen lists the keys saved as
  // already shown.
  struct Case { int level; std::vector<const char*> seen; const char* shown; bool buildingHidden; };
  const Case cases[] = {
      {2, {}, "tutorial_lv2", false},
      {2, {"FirstTutLv2"}, nullptr, false},
      {3, {}, "tutorial_lv3", false},
      {6, {}, "tutorial_lv7", false},
      {7, {}, "tutbuilding", false},
      {7, {"FirstTutbuilding", "FirstTutLv7"}, nullptr, true},
      {8, {"FirstTutLv7"}, nullptr, true},
  };
  for (const Case& c : cases) {
    data.~TempDir();
    // Rebuilds the fixture's member in place, so each case gets a new directory and keys saved by
    // the previous case cannot suppress a tutorial. The fixture's own destructor later destroys
    // this new object.
    new (&data) testing_support::TempDir();
    restart();
    boot([&] {
      prefs().setInt(Constant::CURRENTLEVEL, c.level);
      for (const char* k : c.seen) prefs().setInt(k, 1);
    });
    GamePlayManager* g = gpm();
    std::vector<std::pair<const char*, engine::Ref<engine::GameObject>>> tuts = {
        {"tutorial_lv1", g->tutorial_lv1}, {"tutorial_lv2", g->tutorial_lv2}, {"tutorial_lv3", g->tutorial_lv3},
        {"tutorial_lv7", g->tutorial_lv7}, {"tutbuilding", g->tutbuilding}};
    for (auto& [name, obj] : tuts) {
      // The null test must come first, because building a std::string from a null pointer is
      // undefined.
      bool expected = c.shown && std::string(c.shown) == name;
      EXPECT_EQ(active(obj), expected) << "level " << c.level << " " << name;
    }
    EXPECT_EQ(g->showTutLv2, c.shown && std::string(c.shown) == "tutorial_lv2");
    if (c.buildingHidden) {
      EXPECT_FALSE(active(g->tutbuilding));
    }
  }
}

TEST_F(GameFlowTest, OutOfRangeLevelNumbersNeverCrash) {
  boot([&] { prefs().setInt(Constant::CURRENTLEVEL, 99999); });
  EXPECT_EQ(gpm()->currentLevel, gm()->maxLevel);
  ASSERT_TRUE(gpm()->levelManager);
  restart();
  boot([&] { prefs().setInt(Constant::CURRENTLEVEL, -5); });
  // Only the upper end is clamped: 99999 became maxLevel, while a negative number is kept as it
  // is.
  EXPECT_EQ(gpm()->currentLevel, -5);
  EXPECT_EQ(gpm()->parentLevel->childCount(), 0);  // nothing to load: the level area stays empty
  EXPECT_FALSE(gpm()->levelManager);
}

TEST_F(GameFlowTest, IslandRecordsLoadRepairAndCountSessions) {
  DataMap_Building old;
  old.coin = 40;
  // One finished island is saved, fewer than the game has, so loading must both advance level_map
  // and extend the list.
  old.Dataunlockitem.resize(1);
  old.Dataunlockitem[0].unlockitem = {true, true, true, true, true};
  prefs().setString(Constant::DATAMAP_BUILDING, engine::toJson(old));
  prefs().setString(Constant::DATA_ISLAND, "[broken");
  boot();
  DataMap_Building& d = gm()->data;
  EXPECT_EQ(d.coin, 40);
  EXPECT_EQ(d.level_map, 1);  // the first island is finished
  ASSERT_GE(d.Dataunlockitem.size(), 3u);
  EXPECT_EQ(d.Dataunlockitem[2].unlockitem.size(), 5u);
  EXPECT_EQ(d.session, 1);
  // The unreadable text is kept under a second key while the scene's values take its place.
  EXPECT_EQ(prefs().getString(std::string(Constant::DATA_ISLAND) + ".corrupt"), "[broken");
  EXPECT_FALSE(gm()->data_island.list_ISland.empty());  // the scene's values
  quit();
  restart();
  boot();
  EXPECT_EQ(gm()->data.session, 2);
  EXPECT_EQ(prefs().getInt(Constant::CPA_COUNT_SESSION), 2);
}

TEST_F(GameFlowTest, PlayTimeAndVolumes) {
  boot();
  GameManager* m = gm();
  prefs().setInt(Constant::TIME_PLAY, 500);
  m->startTimePlay = 40;
  engine::Time::state().time = 100.7;
  m->SaveTimePlay();
  // 500 saved plus 100 - 40 played gives 560; the clock's 100.7 counts as 100. The start mark then
  // moves to 100, so the next save adds only later time.
  EXPECT_EQ(prefs().getInt(Constant::TIME_PLAY), 560);
  EXPECT_EQ(m->startTimePlay, 100);

  prefs().setInt(Constant::SoundMute, 1);
  prefs().setInt(Constant::MusicMute, 1);
  m->SetupSound();
  m->SetupMusic();
  for (auto* s : {&m->audioButton, &m->audioWin, &m->audioNext, &m->audioItems, &m->audioBG}) EXPECT_EQ((*s)->volume(), 0);
  prefs().setInt(Constant::SoundMute, 0);
  m->SetupSound();
  EXPECT_EQ(m->audioWin->volume(), 1);
  EXPECT_EQ(m->audioNext->volume(), 0.5f);
}

TEST_F(GameFlowTest, ContentFilterShortensTheSequence) {
  auto* go = world().createObject("gm");
  // Holds back the component's start-up until the three fields are set; activateLoaded then runs
  // it with them in place, and 400 drops by 14 to 386.
  world().suspendLifecycle();
  auto* m = go->addComponent<GameManager>();
  m->maxLevel = 400;
  m->isIOS = true;
  m->hint_Content_iOS = true;
  world().resumeLifecycle();
  world().activateLoaded(go);
  EXPECT_EQ(m->maxLevel, 386);
}

TEST_F(GameFlowTest, ChapterLevelsUseTheirOwnKeysAndCaption) {
  boot();
  gm()->currentChapter = Chapter::Human;
  prefs().setInt("CurrentLevel_Chapter_Human", 2);
  // boot() has already set up a level, so its log lines are dropped and only those from the
  // SetupLevel call below are counted.
  Services::localLog().clear();
  gpm()->SetupLevel();
  frames(1);
  EXPECT_EQ(gpm()->textLevel->text(), "HUMAN - LEVEL 2");
  EXPECT_TRUE(gpm()->levelManager);
  int starts = 0;
  for (auto& l : Services::localLog().lines()) if (l.find("\"level\":\"2\"") != std::string::npos) ++starts;
  EXPECT_EQ(starts, 0);  // chapter levels report no start
}
