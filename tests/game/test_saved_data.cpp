/*
 * Checks what the game keeps between launches: the JSON form of its records, date text, play time
 * and the count of login days. The plain tests call the conversion functions directly. The fixture
 * tests seed the prefs, create the component that reads them, then compare its fields with what it
 * wrote back. Where the date matters, PI_NOW supplies it through NowGuard, which has to be in
 * place before the component is created.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "engine/time/time.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/core/database.h"
#include "game/core/date_time.h"
#include "game/core/game_data.h"
#include "game/core/island_records.h"
#include "game/core/saved_records.h"
#include "game/meta/ui_login_7day.h"
#include "game/services/local_analytics_log.h"
#include "game/services/services.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

// Compares whole strings, so renaming, moving or adding a member fails here. Names matter most: a
// stored record whose member name is no longer known reads back as the default.
TEST(SavedRecords, JsonFormKeepsMemberNamesAndOrder) {
  EXPECT_EQ(engine::toJson(GameData{}),
            "{\"level\":0,\"diamond\":0,\"curHop\":0,\"sound\":true,\"haptic\":true,\"hopSkins\":[true,false,false,"
            "false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,"
            "false,false,false,false,false,false,false],\"timePlay\":0,\"loopLevel\":0,\"countFullAds\":0,"
            "\"countRewardAds\":0}");
  DataMap_Building map;
  map.session = 2;
  map.coin = 15;
  map.Dataunlockitem.resize(1);
  // Index 4 is the last of the five flags a new entry starts with, so the expected text also fixes
  // the array's length.
  map.Dataunlockitem[0].unlockitem[4] = true;
  EXPECT_EQ(engine::toJson(map),
            "{\"session\":2,\"coin\":15,\"level_map\":0,\"Dataunlockitem\":[{\"item_cur\":0,\"unlockitem\":[false,"
            "false,false,false,true]}]}");
  DataISland island;
  island.list_ISland.resize(1);
  island.list_ISland[0].list_building.resize(1);
  EXPECT_EQ(engine::toJson(island), "{\"list_ISland\":[{\"list_building\":[{\"item_sellect\":0,\"item\":[false,false]}]}]}");
}

TEST(SavedRecords, MissingMembersKeepDefaultsUnknownOnesAreIgnored) {
  GameData g;
  std::string err;
  ASSERT_TRUE(engine::fromJson("{\"diamond\":7,\"future\":[1,2],\"loopLevel\":2,\"level\":5}", g, err)) << err;
  EXPECT_EQ(g.diamond, 7);
  EXPECT_EQ(g.GetLevelShow(), 766);
  // The list was absent from the text, so it keeps its 27 defaults with only the first skin
  // unlocked, rather than becoming empty.
  EXPECT_EQ(g.hopSkins.size(), 27u);
  EXPECT_TRUE(g.hopSkins[0]);
  EXPECT_TRUE(g.sound);
}

TEST(DateText, RoundTripsAndRejectsOtherText) {
  auto t = DateTime::parse("2026-03-03T10:20:30");
  ASSERT_TRUE(t);
  EXPECT_EQ(DateTime::format(*t), "2026-03-03T10:20:30");
  // Covers empty text, another layout, a month of 13, one trailing character and plain words: the
  // whole text has to match.
  for (const char* bad : {"", "03/03/2026 10:20:30", "2026-13-01T00:00:00", "2026-03-03T10:20:30x", "yesterday"})
    EXPECT_FALSE(DateTime::parse(bad)) << bad;
  // 36 hours apart gives 1, as only whole days count.
  EXPECT_EQ(DateTime::daysBetween(*DateTime::parse("2026-03-03T00:00:00"), *DateTime::parse("2026-03-04T12:00:00")), 1);
  // Same day number and hour but different months, so comparing the day of the month alone would
  // wrongly match.
  EXPECT_FALSE(DateTime::sameCalendarDate(*DateTime::parse("2026-03-03T10:00:00"), *DateTime::parse("2026-04-03T10:00:00")));
}

namespace {
// Fixes the game's clock for one scope; the variable is removed afterwards so later tests see the
// real time.
class NowGuard {
 public:
  explicit NowGuard(const char* when) { setenv("PI_NOW", when, 1); }
  ~NowGuard() { unsetenv("PI_NOW"); }
};
}  // namespace

class SavedDataTest : public GameTest {
 protected:
  // Drops the current instance but leaves the prefs alone, so the new component reads them as a
  // later launch would.
  Database* makeDatabase() {
    Database::instance.reset();
    return world().createObject("db")->addComponent<Database>();
  }
};

TEST_F(SavedDataTest, FirstRunCreatesTheRecordAndTheDate) {
  NowGuard now("2026-05-01T09:00:00");
  Database* db = makeDatabase();
  EXPECT_TRUE(db->isFirstSession);
  EXPECT_EQ(db->dayActive, 0);
  EXPECT_TRUE(prefs().hasKey(Constant::DATABASE));
  EXPECT_EQ(prefs().getString(Constant::DATE_INITIALIZED), "2026-05-01T09:00:00");
}

TEST_F(SavedDataTest, DaysActiveCountsWholeDays) {
  prefs().setString(Constant::DATE_INITIALIZED, "2026-05-01T09:00:00");
  // With a record already stored, these count as later launches rather than a first run.
  prefs().setString(Constant::DATABASE, engine::toJson(GameData{}));
  struct Case { const char* now; int days; };
  // Days are full 24-hour spans from 09:00, not calendar dates: 2 May 21:00 is 36 hours on and
  // gives 1, while 11 May 08:59:59 is one second short of ten days and gives 9.
  for (Case c : {Case{"2026-05-01T23:00:00", 0}, Case{"2026-05-02T21:00:00", 1}, Case{"2026-05-11T08:59:59", 9}}) {
    NowGuard now(c.now);
    EXPECT_EQ(makeDatabase()->dayActive, c.days) << c.now;
  }
  // A date that can't be read counts as 0 days and is left as it was, not overwritten.
  prefs().setString(Constant::DATE_INITIALIZED, "le 1er mai");
  EXPECT_EQ(makeDatabase()->dayActive, 0);
  EXPECT_EQ(prefs().getString(Constant::DATE_INITIALIZED), "le 1er mai");
}

TEST_F(SavedDataTest, PausesAddWholeSecondsOfEngineTime) {
  Database* db = makeDatabase();
  engine::Time::state().time = 12.4;
  db->onApplicationPause(true);
  EXPECT_EQ(db->database.timePlay, 12);
  // 30.9 seconds after the first pause adds 30, so 12 + 30 = 42. Truncating the total of 43.3
  // would give 43: each pause drops its own fraction.
  engine::Time::state().time = 12.4 + 30.9;
  db->onApplicationPause(true);
  EXPECT_EQ(db->database.timePlay, 42);
  db->onApplicationPause(false);  // resuming changes nothing
  // Read back from the prefs to show that pausing also saves the record.
  GameData stored;
  ASSERT_TRUE(loadStoredRecord(Constant::DATABASE, stored));
  EXPECT_EQ(stored.timePlay, 42);
}

TEST_F(SavedDataTest, ACorruptRecordIsKeptAsideAndTheGameGoesOn) {
  prefs().setString(Constant::DATABASE, "{\"level\": 3,");
  Database* db = makeDatabase();
  EXPECT_EQ(db->database.level, 0);
  // The unreadable text is copied in full under a second key before the fresh record takes its
  // place.
  EXPECT_EQ(prefs().getString(std::string(Constant::DATABASE) + ".corrupt"), "{\"level\": 3,");
  GameData stored;
  EXPECT_TRUE(loadStoredRecord(Constant::DATABASE, stored));  // a fresh record replaced it
}

TEST_F(SavedDataTest, LoginDaysCountCalendarDates) {
  struct Step { const char* now; int count; bool day3Event; };
  // The 3rd of March and the 3rd of April are different days; after day 14 the count goes on at 8.
  const Step steps[] = {
      {"2026-03-01T10:00:00", 1, false}, {"2026-03-01T22:00:00", 1, false}, {"2026-03-02T08:00:00", 2, false},
      {"2026-03-03T08:00:00", 3, true},  {"2026-03-03T09:00:00", 3, false}, {"2026-04-03T09:00:00", 4, false},
  };
  // The prefs carry over from step to step, so each row builds on the one before. A second visit
  // on the same date neither raises the count nor sends the event again, and a month's gap still
  // adds just 1.
  for (const Step& s : steps) {
    NowGuard now(s.now);
    restart();
    UILogin7Day::instance.reset();
    // Emptied so that the search below finds only events sent in this step.
    Services::localLog().clear();
    // Analytics events are held back until this flag is set, so without it the day 3 event
    // wouldn't reach the log.
    GameManager::Instance()->firebaseIsReady = true;
    auto* login = world().createObject("login")->addComponent<UILogin7Day>();
    frames(1);
    EXPECT_EQ(login->countLogin, s.count) << s.now;
    bool sent = false;
    for (auto& line : Services::localLog().lines()) if (line.find("FB_Event_Login_Day_3") != std::string::npos) sent = true;
    EXPECT_EQ(sent, s.day3Event) << s.now;
  }
  // The last login was on 3 April, so 5 April is a new date and moves the count from 14 to 8.
  prefs().setInt(Constant::LOGIN7DAY_COUNT, 14);
  {
    NowGuard now("2026-04-05T09:00:00");
    restart();
    auto* login = world().createObject("login")->addComponent<UILogin7Day>();
    frames(1);
    EXPECT_EQ(login->countLogin, 8);
  }
  // With an unreadable last date the component shows 0, but the stored count of 8 and the text
  // itself stay untouched.
  prefs().setString(Constant::LOGIN7DAY_LAST_DAY_PLAY, "not a date");
  {
    NowGuard now("2026-04-06T09:00:00");
    restart();
    auto* login = world().createObject("login")->addComponent<UILogin7Day>();
    frames(1);
    EXPECT_EQ(login->countLogin, 0);
    EXPECT_EQ(prefs().getInt(Constant::LOGIN7DAY_COUNT), 8);
    EXPECT_EQ(prefs().getString(Constant::LOGIN7DAY_LAST_DAY_PLAY), "not a date");
  }
}
