/*
 * Plays the island panel inside a booted game and checks coins, built plots, chosen looks and the
 * stored record after each tap. A test shapes the progress in gm()->data, opens the panel, calls
 * the handlers of a plot or of the panel directly, and steps frames so that construction, rewards
 * and stars can run. A fake ad SDK, in place before the base fixture starts, lets the test decide
 * whether a video is available, rewarded or closed. Most checks read the live data, while
 * storedProgress() reads the preferences, which shows what a restart would find.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/platform.h"
#include "game/core/constant.h"
#include "game/core/island_records.h"
#include "game/effects/diamond_effect.h"
#include "game/meta/island_building.h"
#include "game/services/ads_manager.h"
#include "game/services/local_analytics_log.h"
#include "game/services/services.h"
#include "tests/support/fake_ad_sdk.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

namespace {

class IslandTest : public GameTest {
 protected:
  // The fake goes in before the base SetUp, so whatever starts there already finds it instead of a
  // real SDK.
  void SetUp() override {
    AdsManager::useSdk(fake);
    GameTest::SetUp();
  }
  // useSdk is static and outlives this fixture, so the fake is taken out here; otherwise it would
  // stay set for the tests that follow.
  void TearDown() override {
    AdsManager::useSdk(nullptr);
    GameTest::TearDown();
  }
  // GoogleTest builds a new fixture object for each test, so availability and the count of shown
  // videos start afresh each time.
  std::shared_ptr<testing_support::FakeAdSdk> fake = std::make_shared<testing_support::FakeAdSdk>();
  // The video is watched to its reward; the reward arrives 0.3 s later.
  void watchVideo() {
    fake->reward();
    // Steps past the delay before the reward; a check made straight after fake->reward() would
    // come too early.
    frames(20);
  }
  // Looks the panel up by component, not by object name, and keeps the first one met. Returns null
  // when the world has none.
  Pn_Building* panel() {
    Pn_Building* found = nullptr;
    world().forEachObject([&](engine::GameObject& g) {
      if (!found) found = g.getComponent<Pn_Building>();
    });
    return found;
  }
  // Boots, shapes the island progress, then opens the panel as the building button does.
  Pn_Building* open(int coin, int levelMap = 0, int island0Built = 0) {
    boot([&] { prefs().setInt(Constant::FIRSTTUT_LV1, 1); });
    shape(coin, levelMap, island0Built);
    return openPanel();
  }
  // Rewrites the progress in memory only. The flags and item_cur have to agree: with island0Built
  // = 2, plots 0 and 1 are marked built and item_cur is 2, the index of the next plot to buy.
  // island0Built must not exceed the number of plot flags, which is five.
  void shape(int coin, int levelMap, int island0Built) {
    auto& d = gm()->data;
    d.coin = coin;
    d.level_map = levelMap;
    for (auto& island : d.Dataunlockitem) island = DataUnlockItemmap{};
    for (int i = 0; i < island0Built; ++i) d.Dataunlockitem[0].unlockitem[i] = true;
    d.Dataunlockitem[0].item_cur = island0Built;
  }
  // Opens the panel on whatever progress is loaded, without reshaping it. It uses EXPECT because
  // an ASSERT cannot be used in a function that returns a value, so callers must check the result
  // for null themselves.
  Pn_Building* openPanel() {
    gm()->firebaseIsReady = true;
    Pn_Building* p = panel();
    EXPECT_NE(p, nullptr) << "the play scene has no island panel";
    if (p) p->Open();
    frames(1);
    return p;
  }
  // The map keeps ownership of the plot. Fetch the pointer again after restart(), as the panel
  // itself is looked up anew then.
  BuildingItem* plot(Pn_Building* p, int island, int i) { return p->map(island)->buildingItem[i].get(); }
  int price(int island, int i) { return gm()->priceBuiling[island].price[i]; }
  // Lets the construction run until the chooser opens for this plot.
  void finishConstruction(BuildingItem* b) {
    // The limit of 300 frames turns smoke that never clears into a failure instead of an endless
    // loop. The ASSERT below leaves only this helper, so the calling test still runs on.
    for (int i = 0; i < 300 && b->fx_smoke->activeSelf(); ++i) frames(1);
    ASSERT_FALSE(b->fx_smoke->activeSelf()) << "the smoke never cleared";
  }
  // Reads the preferences, not gm()->data, so it sees only what was really written. A missing
  // record is parsed as an empty object; malformed text makes the parse throw.
  DataMap_Building storedProgress() {
    DataMap_Building d;
    auto j = nlohmann::json::parse(prefs().getString(Constant::DATAMAP_BUILDING, "{}"));
    from_json(j, d);
    return d;
  }
  int events(const std::string& name) {
    int n = 0;
    // The quotes are part of the search, so Building0item4 does not also match a longer name such
    // as Building0item40. A line counts once however often it holds the name.
    for (auto& l : Services::localLog().lines())
      if (l.find("\"" + name + "\"") != std::string::npos) ++n;
    return n;
  }
};

}  // namespace

TEST_F(IslandTest, APriceEqualToTheBalanceIsPaidOneCoinLessOpensTheCoinPopup) {
  struct Case { int extra; bool buys; };
  // The extra is added to the price: 0 leaves exactly the price, -1 leaves one coin too few.
  for (Case c : {Case{0, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.extra);
    Pn_Building* p = open(0);
    ASSERT_NE(p, nullptr);
    gm()->data.coin = price(0, 0) + c.extra;
    // The panel was opened with no coins, so the bars are loaded again after the balance changes;
    // the sprite check below depends on it.
    p->map(0)->LoadButonBar();
    BuildingItem* b = plot(p, 0, 0);
    ASSERT_TRUE(b->bar_coin->activeSelf());
    // The bar says whether the price can be paid before the tap.
    EXPECT_EQ(b->img_barcoin->sprite(), c.buys ? b->sp_barunlock : b->sp_barlock);
    b->BtnBuilding();
    frames(1);
    auto& d = gm()->data;
    if (c.buys) {
      EXPECT_EQ(d.coin, 0);
      EXPECT_TRUE(d.Dataunlockitem[0].unlockitem[0]);
      EXPECT_EQ(d.Dataunlockitem[0].item_cur, 1);
      EXPECT_TRUE(b->animbuilding->activeSelf());
      EXPECT_FALSE(b->bar_coin->activeSelf());
      EXPECT_FALSE(p->popupCoin->activeSelf());
      // Written at once: a crash right now keeps the purchase and the balance.
      DataMap_Building stored = storedProgress();
      EXPECT_EQ(stored.coin, 0);
      EXPECT_TRUE(stored.Dataunlockitem[0].unlockitem[0]);
    } else {
      EXPECT_EQ(d.coin, price(0, 0) - 1);
      EXPECT_FALSE(d.Dataunlockitem[0].unlockitem[0]);
      EXPECT_TRUE(p->popupCoin->activeSelf());
      EXPECT_TRUE(b->bar_coin->activeSelf());
    }
    // The second case boots again, so the first game has to be gone by then.
    restart();
  }
}

TEST_F(IslandTest, OnlyTheNextPlotIsOfferedAndItsSuccessorAppearsWhenTheChooserCloses) {
  Pn_Building* p = open(10000, 0, 2);
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(plot(p, 0, i)->bar_coin->activeSelf(), i == 2) << "plot " << i;
  // Built plots show their look, and plots further on only their empty ground.
  EXPECT_TRUE(plot(p, 0, 0)->Building_done[0]->activeSelf());
  EXPECT_TRUE(plot(p, 0, 3)->img_buid->activeSelf());
  // A plot that is not yet offered already carries its price, even though its bar is hidden.
  EXPECT_EQ(plot(p, 0, 3)->price(), price(0, 3));

  BuildingItem* b = plot(p, 0, 2);
  b->BtnBuilding();
  finishConstruction(b);
  EXPECT_EQ(p->Barchosse->currentState(), "bar_chooseRun");
  EXPECT_EQ(p->id_itemshow, 2);
  EXPECT_TRUE(b->Building_done[0]->activeSelf());
  EXPECT_FALSE(b->img_buid->activeSelf());
  EXPECT_FALSE(plot(p, 0, 3)->bar_coin->activeSelf()) << "offered before the chooser closed";
  // Confirming the look closes the chooser, and only then is plot 3 put on offer.
  p->Sellect_Option();
  EXPECT_EQ(p->Barchosse->currentState(), "bar_chooseRunIdle");
  EXPECT_TRUE(plot(p, 0, 3)->bar_coin->activeSelf());
  EXPECT_EQ(gm()->data.coin, 10000 - price(0, 2));
}

// With four plots built, buying index 4 brings item_cur to 5 and level_map from 0 to 1. The data,
// the lock cover and the new prices change within a frame of the tap; the badge, the new bars and
// the slide are checked only after the chooser closes.
TEST_F(IslandTest, TheFifthPlotCompletesTheIslandAndOpensTheNext) {
  Pn_Building* p = open(10000, 0, 4);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->map(1)->lockCover->activeSelf());
  EXPECT_FALSE(plot(p, 1, 0)->bar_coin->activeSelf());
  BuildingItem* b = plot(p, 0, 4);
  b->BtnBuilding();
  frames(1);
  EXPECT_EQ(gm()->data.level_map, 1);
  EXPECT_EQ(gm()->data.Dataunlockitem[0].item_cur, 5);
  EXPECT_EQ(events("Building0item4"), 1);
  EXPECT_FALSE(p->map(1)->lockCover->activeSelf());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(plot(p, 1, i)->price(), price(1, i));
  EXPECT_FALSE(plot(p, 1, 0)->bar_coin->activeSelf()) << "the next island's bars wait for the chooser";
  EXPECT_FALSE(p->map(0)->completeBadge->activeSelf());
  finishConstruction(b);
  // Leaving by back closes the chooser just as confirming does, so the held-back badge and bars
  // must appear on this way out too.
  p->BackOption();
  EXPECT_TRUE(p->map(0)->completeBadge->activeSelf());
  EXPECT_TRUE(plot(p, 1, 0)->bar_coin->activeSelf());
  EXPECT_EQ(p->shownIsland(), 1) << "the new island slides into view";
  EXPECT_EQ(storedProgress().level_map, 1);
}

TEST_F(IslandTest, BackRestoresTheLookBeforeTheLastTap) {
  Pn_Building* p = open(0, 0, 1);
  ASSERT_NE(p, nullptr);
  OPtion& looks = gm()->data_island.list_ISland[0].list_building[0];
  // All three looks are owned, so the taps below switch at once and no video comes into play.
  looks.item = {true, true, true};
  looks.item_sellect = 0;
  BuildingItem* b = plot(p, 0, 0);
  b->Tap_Building();
  EXPECT_EQ(p->Barchosse->currentState(), "bar_chooseRun");
  // sp_chose[0] marks the chosen option and sp_chose[1] the others, as the checks after the two
  // taps show.
  EXPECT_EQ(p->obj[0]->sprite(), p->sp_chose[0]);
  p->Tap_Option(1);
  p->Tap_Option(2);
  EXPECT_TRUE(b->Building_done[2]->activeSelf());
  EXPECT_EQ(p->obj[2]->sprite(), p->sp_chose[0]);
  EXPECT_EQ(p->obj[1]->sprite(), p->sp_chose[1]);
  // The look goes 0, 1, 2, and back returns to 1: it undoes the last tap only, not the whole visit
  // to the chooser.
  p->BackOption();
  EXPECT_EQ(looks.item_sellect, 1);
  EXPECT_TRUE(b->Building_done[1]->activeSelf());
  EXPECT_FALSE(b->Building_done[2]->activeSelf());
  EXPECT_EQ(p->Barchosse->currentState(), "bar_chooseRunIdle");
}

TEST_F(IslandTest, ALockedLookNeedsAVideoThatPaysOut) {
  Pn_Building* p = open(0, 0, 1);
  ASSERT_NE(p, nullptr);
  OPtion& looks = gm()->data_island.list_ISland[0].list_building[0];
  looks.item = {true, false, false};
  BuildingItem* b = plot(p, 0, 0);
  b->Tap_Building();
  // Each locked look has its own badge: obj_ads goes once look 1 is unlocked, while objads1 stays
  // for look 2.
  EXPECT_TRUE(p->obj_ads->activeSelf());
  EXPECT_TRUE(p->objads1->activeSelf());
  // No video ready: the tap changes nothing and says nothing.
  fake->available = false;
  p->Tap_Option(1);
  EXPECT_EQ(fake->shown, 0);
  EXPECT_FALSE(looks.item[1]);
  EXPECT_EQ(looks.item_sellect, 0);
  EXPECT_TRUE(eng->platform().toastText().empty());
  // A video closed before its reward changes nothing either.
  fake->available = true;
  p->Tap_Option(1);
  EXPECT_EQ(fake->shown, 1);
  EXPECT_EQ(AdsManager::rewardAdsPosition.value_or(""), "OptionUnlock_0_0");
  fake->close();
  // Waits as long as the rewarded path does, so a reward wrongly paid after the close would show
  // up here.
  frames(20);
  EXPECT_FALSE(looks.item[1]);
  // Watched to the end: the look is unlocked and shown, and its badge goes.
  p->Tap_Option(1);
  watchVideo();
  EXPECT_TRUE(looks.item[1]);
  EXPECT_EQ(looks.item_sellect, 1);
  EXPECT_TRUE(b->Building_done[1]->activeSelf());
  EXPECT_FALSE(p->obj_ads->activeSelf());
  EXPECT_TRUE(p->objads1->activeSelf());
  p->BackOption();
  EXPECT_EQ(looks.item_sellect, 0) << "back after a video restores the look before it";
}

// The video's ten coins are paid and stored as the stars set off; the panel's counter shows two
// more as each star lands.
TEST_F(IslandTest, TheCoinVideoPaysAtOnceAndTheCounterShowsTwoCoinsAStarAsEachLands) {
  Pn_Building* p = open(7);
  ASSERT_NE(p, nullptr);
  // The counter steps expected below rest on this number: five stars of two coins make the ten
  // that are paid.
  ASSERT_EQ(DiamondEffect::Instance()->starCount, 5);
  p->map(0)->buildingItem[0]->BtnBuilding();  // 7 coins do not pay for the first plot
  ASSERT_TRUE(p->popupCoin->activeSelf());
  p->Watch_coinpopup();
  EXPECT_EQ(AdsManager::rewardAdsPosition.value_or(""), "Coin_BuildingPopup");
  EXPECT_EQ(gm()->data.coin, 7) << "nothing is paid before the reward arrives";
  fake->reward();
  // Stops on the first frame that shows the payment, so the counter can be read before a star
  // lands.
  for (int i = 0; i < 30 && gm()->data.coin == 7; ++i) frames(1);
  EXPECT_EQ(gm()->data.coin, 17);
  EXPECT_EQ(storedProgress().coin, 17) << "stored before the first star lands";
  EXPECT_EQ(p->txt_coin->text(), "7") << "no star has landed yet";
  // Only changes of the counter are recorded. Starting from 7, two stars counted in one frame
  // would give a jump of four and fail the comparison.
  std::vector<int> seen{std::stoi(p->txt_coin->text())};
  for (int i = 0; i < 200; ++i) {
    frames(1);
    const int shown = std::stoi(p->txt_coin->text());
    if (shown != seen.back()) seen.push_back(shown);
  }
  EXPECT_EQ(gm()->data.coin, 17) << "a landing paid again";
  EXPECT_FALSE(p->popupCoin->activeSelf());
  EXPECT_EQ(seen, (std::vector<int>{7, 9, 11, 13, 15, 17}));
  EXPECT_EQ(storedProgress().coin, 17);
  // With the coins in, the first plot's bar says it can be bought.
  EXPECT_EQ(p->map(0)->buildingItem[0]->img_barcoin->sprite(), p->map(0)->buildingItem[0]->sp_barunlock);
  // The panel's own coin button, with no video ready, does nothing at all.
  fake->available = false;
  int shown = fake->shown;
  p->Watch_coinBuilding();
  EXPECT_EQ(fake->shown, shown);
  EXPECT_TRUE(eng->platform().toastText().empty());
}

TEST_F(IslandTest, PurchasesAndLooksSurviveARestart) {
  Pn_Building* p = open(10000, 0, 0);
  ASSERT_NE(p, nullptr);
  BuildingItem* b = plot(p, 0, 0);
  b->BtnBuilding();
  finishConstruction(b);
  // Sets look 2 without a tap on the option or a video.
  p->Complete(2);
  p->Sellect_Option();
  restart();  // no quit: as if the game had been killed
  boot();
  // openPanel() and not open(), which would reshape the progress and wipe what the test wants to
  // find again.
  p = openPanel();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(gm()->data.Dataunlockitem[0].unlockitem[0]);
  EXPECT_EQ(gm()->data_island.list_ISland[0].list_building[0].item_sellect, 2);
  EXPECT_TRUE(plot(p, 0, 0)->Building_done[2]->activeSelf());
}

TEST_F(IslandTest, ShortStoredRecordsAreLoggedAndThePanelGoesOn) {
  boot([&] {
    prefs().setInt(Constant::FIRSTTUT_LV1, 1);
    // An older or damaged record: one island's progress with two plot flags, no looks at all.
    prefs().setString(Constant::DATAMAP_BUILDING, R"({"session":1,"coin":500,"level_map":0,"Dataunlockitem":[{"item_cur":0,"unlockitem":[false,false]}]})");
    // With no islands in the list, no plot has a look record to read or to write a choice into.
    prefs().setString(Constant::DATA_ISLAND, R"({"list_ISland":[]})");
  });
  Pn_Building* p = openPanel();
  ASSERT_NE(p, nullptr);
  BuildingItem* b = plot(p, 0, 0);
  ASSERT_TRUE(b->bar_coin->activeSelf());
  b->BtnBuilding();
  finishConstruction(b);
  EXPECT_TRUE(b->Building_done[0]->activeSelf()) << "a plot without looks shows its first";
  // Choosing and going back must both get through without a look record; the checks after them
  // show the purchase is untouched.
  p->Tap_Option(1);
  p->BackOption();
  EXPECT_EQ(gm()->data.coin, 500 - price(0, 0));
  // The record came with two flags, so five here means the list was filled up to the full island.
  EXPECT_EQ(gm()->data.Dataunlockitem[0].unlockitem.size(), 5u);
}
