// Rewarded videos: the request contract every caller relies on, the analytics of each outcome,
// the revenue threshold, and the house video played end to end in the real game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/core/constant.h"
#include "game/core/database.h"
#include "game/meta/ui_login_7day.h"
#include "game/services/ads_manager.h"
#include "game/services/house_video_player.h"
#include "game/services/house_video_sdk.h"
#include "game/services/remote_config_control.h"
#include "game/services/services.h"
#include "game/services/tracker_controller.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

namespace {

// A provider the test drives by hand: it shows nothing and reports what the test tells it to.
class FakeAdSdk final : public AdSdk {
 public:
  bool available = true;
  int shown = 0;
  std::vector<bool> pauses;
  // Handlers handed over through setListener. The helpers below call them directly, so they may be
  // used only after a manager has subscribed; calling an empty std::function throws.
  AdSdkListener l;

  void init(const std::string&, const std::vector<std::string>&) override {}
  void shouldTrackNetworkState(bool) override {}
  void validateIntegration() override {}
  void setListener(AdSdkListener listener) override { l = std::move(listener); }
  bool isRewardedVideoAvailable() override { return available; }
  void showRewardedVideo() override { ++shown; }
  void onApplicationPause(bool paused) override { pauses.push_back(paused); }

  void reward() { l.onRewardedVideoRewarded("DefaultRewardedVideo"); }
  void close() { l.onRewardedVideoClosed(); }
  void fail() { l.onRewardedVideoShowFailed("test"); }
  // The data lives on this stack frame, so the pointer is valid only during the call. An empty
  // optional stands for an impression that carries no revenue.
  void impression(std::optional<double> revenue) {
    ImpressionData d{revenue};
    l.onImpressionSucceeded(&d);
  }
};

// Sets an environment variable for one scope, or removes it when value is null. The destructor
// removes the variable whatever it held before, and name_ keeps only the pointer, so the name must
// outlive the guard, as a string literal does.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvGuard() { unsetenv(name_); }

 private:
  const char* name_;
};

class AdsTest : public GameTest {
 protected:
  void TearDown() override {
    // The provider is set statically and would outlast this test, so the fake is taken out before
    // the base fixture tears the game down.
    AdsManager::useSdk(nullptr);
    GameTest::TearDown();
  }
  // Boots with the fake provider and analytics ready, so every send shows in the log.
  void bootWithFake() {
    // The fake has to be in place before the boot, because the manager subscribes its handlers
    // while it initialises.
    AdsManager::useSdk(fake);
    boot([&] { prefs().setInt(Constant::FIRSTTUT_LV1, 1); });
    frames(2);  // the manager's initialisation yields once
    ASSERT_NE(AdsManager::instance.get(), nullptr);
    ASSERT_TRUE(fake->l.onRewardedVideoRewarded) << "the handlers were not subscribed";
    // Both ready flags are raised by hand, and the log is cleared last so that the tests see only
    // events sent after this point.
    gm()->firebaseIsReady = true;
    TrackerController::Instance()->firebaseIsReady = true;
    Services::localLog().clear();
  }
  AdsManager* ads() { return AdsManager::instance.get(); }
  // The analytics log's lines as JSON, analytics sdk only.
  std::vector<nlohmann::json> sent() {
    // Each log line is one JSON object. The order of sending is kept, which lets tests compare
    // events by position.
    std::vector<nlohmann::json> out;
    for (auto& line : Services::localLog().lines()) {
      auto j = nlohmann::json::parse(line);
      if (j["sdk"] == "analytics" && j["kind"] == "event") out.push_back(j);
    }
    return out;
  }
  std::vector<std::string> sentNames() {
    std::vector<std::string> out;
    for (auto& j : sent()) out.push_back(j["name"]);
    return out;
  }

  std::shared_ptr<FakeAdSdk> fake = std::make_shared<FakeAdSdk>();
};

}  // namespace

TEST_F(AdsTest, WithNoVideoTheToastShowsTheEventsGoOutAndTheActionNeverRuns) {
  struct Case { const char* network; const char* variant; const char* internet; };
  for (Case c : {Case{"lan", "RewardedVideoAdNotReady_InternetReady", "_yes"},
                 Case{"none", "RewardedVideoAdNotReady_InternetNotReady", "_no"}}) {
    EnvGuard net("PI_NETWORK", c.network);
    bootWithFake();
    fake->available = false;
    int runs = 0;
    ads()->ShowRewardVideo([&] { ++runs; }, "ra_hint");
    // The toast is the same in both rounds, even with the network on "lan"; only the first event's
    // name and status_internet tell the two apart.
    EXPECT_EQ(eng->platform().toastText(), "No internet connection!");
    EXPECT_EQ(fake->shown, 0);
    fake->reward();  // a stray report does not run an action that never reached the provider
    frames(30);
    EXPECT_EQ(runs, 0) << c.network;
    auto events = sent();
    ASSERT_GE(events.size(), 3u) << c.network;
    EXPECT_EQ(events[0]["name"], c.variant);
    EXPECT_EQ(events[1]["name"], "ad_status");
    // No request reached the provider yet, so the record has no placement.
    EXPECT_EQ(events[1]["params"], (nlohmann::json{{"action_name", "_ads_reward"}, {"status_result", "_fail"},
                                                   {"status_internet", c.internet}}));
    EXPECT_EQ(events[2]["name"], "RewardedVideoAdNotReady");
    restart();
  }
}

TEST_F(AdsTest, TheNotReadyRecordNamesThePlacementOfTheLastRequestThatReachedTheProvider) {
  EnvGuard net("PI_NETWORK", "lan");
  bootWithFake();
  // This request reaches the fake and records "x2coin". The next one is turned away before that
  // step, so "ra_hint" must not replace it.
  ads()->ShowRewardVideo([] {}, "x2coin");
  fake->available = false;
  ads()->ShowRewardVideo([] {}, "ra_hint");
  for (auto& j : sent()) {
    if (j["name"] != "ad_status") continue;
    EXPECT_EQ(j["params"]["status_Ad_position"], "x2coin");
  }
  EXPECT_EQ(AdsManager::rewardAdsPosition, "x2coin");
}

TEST_F(AdsTest, OnlyTheLatestRequestRunsAndOnlyAfterTheDelayInGameTime) {
  bootWithFake();
  int first = 0, second = 0;
  ads()->ShowRewardVideo([&] { ++first; }, "ra_hint");
  // Replaces the pending action of the first request, so the reward below belongs to this one
  // alone.
  ads()->ShowRewardVideo([&] { ++second; }, "x2coin");
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);  // silent while the video plays
  fake->reward();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  // A frame is 0.02 s and the delay is 0.3 s: after 12 frames the action is still waiting, after
  // 18 frames (0.36 s) it has run.
  frames(12);  // 0.24 s
  EXPECT_EQ(second, 0);
  frames(6);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  // A game time scale of 0 holds the action back.
  engine::Time::setTimeScale(0);
  // No new request is made here: the latest action stays stored after it has run, so a further
  // reward report runs it again. The 50 frames would be a full second at normal scale, well past
  // the delay.
  fake->reward();
  frames(50);
  EXPECT_EQ(second, 1);
  engine::Time::setTimeScale(1);
  frames(20);
  EXPECT_EQ(second, 2);  // once for each reward reported
}

TEST_F(AdsTest, ClosedOrFailedVideosRestoreTheSoundAndNeverRunTheAction) {
  bootWithFake();
  int runs = 0;
  ads()->ShowRewardVideo([&] { ++runs; }, "ra_unlock_chapter");
  fake->close();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  ads()->ShowRewardVideo([&] { ++runs; }, "ra_unlock_chapter");
  fake->fail();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  frames(30);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(eng->platform().toastText(), "");  // nothing is shown to the player
  // Two videos ended without a reward, yet exactly one record goes out. Unlike the not-ready
  // record, it names a placement and has no status_internet.
  auto events = sent();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"], (nlohmann::json{{"action_name", "_ads_reward"},
                                                 {"status_Ad_position", "ra_unlock_chapter"},
                                                 {"status_result", "_fail"}}));
}

// The number in a milestone is the count after this reward, so before = 3 on login day 2 gives
// "day2_rewardads_4". The session1 names appear only in session 1 and for the first two rewards,
// the day names only for the 2nd, 4th and 6th.
TEST_F(AdsTest, AGrantedRewardCountsAndSendsItsMilestones) {
  struct Case { int before; int session; std::optional<int> loginDay; std::vector<std::string> milestones; };
  const Case cases[] = {
      {0, 1, 1, {"session1_rewardads_1"}},
      {1, 1, 1, {"session1_rewardads_2", "day1_rewardads_2"}},
      {3, 2, 2, {"day2_rewardads_4"}},
      {5, 1, 1, {"day1_rewardads_6"}},
      {4, 3, 3, {}},           // login day 3: the launch milestone only, and this is not the first launch
      {6, 1, 1, {}},           // the 7th and later send none
      {1, 1, std::nullopt, {"session1_rewardads_2"}},  // no login counter alive: no day milestone
  };
  for (const Case& c : cases) {
    bootWithFake();
    prefs().setInt(Constant::CPA_COUNT_REWARDED, c.before);
    gm()->data.session = c.session;
    if (c.loginDay) {
      ASSERT_TRUE(UILogin7Day::instance);
      UILogin7Day::instance->countLogin = *c.loginDay;
    } else {
      // Removes the login counter for the case without a day; the frame that follows lets the
      // destruction take effect before the reward is reported.
      world().destroy(UILogin7Day::instance->gameObject());
      frames(1);
    }
    int rewardAds = Database::instance->database.countRewardAds;
    ads()->ShowRewardVideo([] {}, "x2coin");
    fake->reward();
    // No frame runs between the reward and these checks, so the counting and the events do not
    // wait for the delayed action. The status record comes first, the milestones follow in the
    // listed order, and the provider's event closes the sequence.
    std::vector<std::string> expected = {"ad_status"};
    expected.insert(expected.end(), c.milestones.begin(), c.milestones.end());
    expected.push_back("RewardedVideoAdRewardedEvent");
    EXPECT_EQ(sentNames(), expected) << "before " << c.before;
    EXPECT_EQ(sent()[0]["params"]["status_result"], "_succeed");
    // The reward is counted in two places, the preferences and the database, and both must grow by
    // exactly one.
    EXPECT_EQ(prefs().getInt(Constant::CPA_COUNT_REWARDED), c.before + 1);
    EXPECT_EQ(Database::instance->database.countRewardAds, rewardAds + 1);
    restart();
  }
}

// Revenue adds up in a stored cache, and the whole sum is sent once it is at least the threshold.
// With 0.1, the sums 0.04 and 0.07 stay put, then 0.12 is sent and the cache returns to 0. With
// 0.25, the second 0.125 triggers the send and the third remains. These values are exact in
// binary, so the equality is truly tested.
TEST_F(AdsTest, ImpressionRevenueIsSentOnceItReachesTheThreshold) {
  struct Case { float threshold; std::vector<std::optional<double>> revenues; std::vector<double> sentValues; float left; };
  const Case cases[] = {
      {0.1f, {0.04, 0.03, 0.05}, {0.12}, 0},
      {0.25f, {0.125, 0.125, 0.125}, {0.25}, 0.125f},  // exactly the threshold sends
      {0.0f, {0.02, 0.07}, {0.02, 0.07}, 0},            // a threshold of 0 sends every impression
      {0.1f, {std::nullopt, 0.05}, {}, 0.05f},          // an impression without revenue is ignored
  };
  for (const Case& c : cases) {
    bootWithFake();
    prefs().deleteKey("TaichiTroasCache");  // it is kept from launch to launch
    RemoteConfigControl::instance->taichi_threshold = c.threshold;
    for (auto r : c.revenues) fake->impression(r);
    std::vector<double> values;
    for (auto& j : sent()) {
      EXPECT_EQ(j["name"], "ad_revenue_with_threshold");
      EXPECT_EQ(j["params"]["currency"], "usd");
      values.push_back(j["params"]["value"].get<double>());
    }
    ASSERT_EQ(values.size(), c.sentValues.size()) << "threshold " << c.threshold;
    // The cache is read back as a float, so sums are compared with a tolerance instead of exactly.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.sentValues[i], 1e-6);
    // The default of -1 makes an absent key fail the check, so an expected 0 must really have been
    // stored.
    EXPECT_NEAR(prefs().getFloat("TaichiTroasCache", -1), c.left, 1e-6);
    restart();
  }
}

TEST_F(AdsTest, PauseAndResumeReachTheProvider) {
  bootWithFake();
  eng->setPaused(true);
  eng->setPaused(false);
  EXPECT_EQ(fake->pauses, (std::vector<bool>{true, false}));
}

// ---- the house video in the real game ----

class HouseVideoTest : public GameTest {
 protected:
  // No fake is installed for this fixture, so the requests go to the house provider. The two
  // frames give the ads manager time to initialise, as in bootWithFake.
  void bootAtLevel(int level) {
    boot([&] {
      prefs().setInt(Constant::FIRSTTUT_LV1, 1);
      prefs().setInt(Constant::CURRENTLEVEL, level);
      prefs().setInt(Constant::MAXLEVEL, level);
    });
    frames(2);
  }
  HouseVideoPlayer* player() { return world().findObjectOfType<HouseVideoPlayer>(); }
  // Looks the object up by name and calls click() on its button directly, without any pointer
  // input. A failed assertion leaves only this helper, not the calling test.
  void clickNamed(const std::string& name) {
    engine::GameObject* go = world().find(name);
    ASSERT_NE(go, nullptr) << name;
    go->getComponent<engine::Button>()->click();
  }
};

TEST_F(HouseVideoTest, WatchingToTheEndGivesTheHintClosingEarlyGivesNothing) {
  EnvGuard ads("PI_ADS", "always");
  bootAtLevel(4);
  clickNamed("btnHint");
  frames(1);
  ASSERT_NE(player(), nullptr) << "the video did not open";
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  clickNamed("btnCloseVideo");
  // 40 frames are 0.8 s, longer than the reward delay, so a hint granted by mistake would have
  // arrived by the check below.
  frames(40);
  EXPECT_EQ(player(), nullptr);
  EXPECT_FALSE(gpm()->useHint);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);

  clickNamed("btnHint");
  frames(1);
  ASSERT_NE(player(), nullptr);
  // At 50 frames a second this is the whole video plus two frames for it to close; the 20 frames
  // further down then cover the 0.3 s delay.
  frames(50 * 5 + 2);  // five seconds of video
  EXPECT_EQ(player(), nullptr);
  EXPECT_FALSE(gpm()->useHint);  // not yet: 0.3 s after the reward
  frames(20);
  EXPECT_EQ(player(), nullptr);
  EXPECT_TRUE(gpm()->useHint);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(HouseVideoTest, TheCountdownShowsTheSecondsLeft) {
  EnvGuard ads("PI_ADS", "always");
  bootAtLevel(4);
  clickNamed("btnHint");
  frames(1);
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(player()->textCountdown->text(), "Reward in 5");
  // 100 frames use up two of the five seconds, which leaves 3.
  frames(50 * 2);
  EXPECT_EQ(player()->textCountdown->text(), "Reward in 3");
  eng->setPaused(true);  // the video holds while the app is in the background
  // Another two seconds of frames would bring the countdown to 1 if it kept running during the
  // pause.
  frames(100);
  EXPECT_EQ(player()->textCountdown->text(), "Reward in 3");
  eng->setPaused(false);
}

TEST_F(HouseVideoTest, AvailabilitySettingDecidesWhichRequestsGetAVideo) {
  struct Case { const char* ads; const char* network; std::vector<bool> videos; };
  // "never" refuses even with a network, "every:2" grants the second and fourth request, and
  // "online" follows PI_NETWORK alone.
  const Case cases[] = {
      {"never", "lan", {false, false}},
      {"every:2", "lan", {false, true, false, true}},
      {"online", "none", {false}},
      {"online", "lan", {true}},
  };
  for (const Case& c : cases) {
    EnvGuard ads("PI_ADS", c.ads);
    EnvGuard net("PI_NETWORK", c.network);
    bootAtLevel(4);
    for (size_t i = 0; i < c.videos.size(); ++i) {
      clickNamed("btnHint");
      frames(1);
      EXPECT_EQ(player() != nullptr, c.videos[i]) << c.ads << " request " << i;
      // Each request ends in exactly one of two ways, a video or the toast, so the toast must be
      // present precisely when no video is expected.
      EXPECT_EQ(eng->platform().toastText() == "No internet connection!", !c.videos[i]) << c.ads << " request " << i;
      if (player()) clickNamed("btnCloseVideo");
      // Three seconds of frames: a toast left over from this request would otherwise be taken for
      // the answer to the next one.
      frames(150);  // the toast goes away
    }
    // Every video that opened was closed early, so none of the requests may have given the hint.
    EXPECT_FALSE(gpm()->useHint);
    restart();
  }
}

TEST(AdsAvailability, ParsesTheSettingAndRefusesAnythingElse) {
  EXPECT_EQ(AdsAvailability::parse("always")->kind, AdsAvailability::Kind::Always);
  EXPECT_EQ(AdsAvailability::parse("never")->kind, AdsAvailability::Kind::Never);
  EXPECT_EQ(AdsAvailability::parse("online")->kind, AdsAvailability::Kind::Online);
  EXPECT_EQ(AdsAvailability::parse("every:3")->every, 3);
  // The match is exact, case included: after "every:" there must be a number of at least 1 with
  // nothing behind it. A refused text gives an empty result instead of a default kind.
  for (const char* bad : {"", "every:", "every:0", "every:-1", "every:2x", "Always", "sometimes"})
    EXPECT_FALSE(AdsAvailability::parse(bad)) << bad;
}

TEST_F(HouseVideoTest, DoubleCoinsPaysTwiceTheNextButtonsCoinsAfterTheVideo) {
  EnvGuard ads("PI_ADS", "always");
  int paid[2] = {0, 0};
  // Wins the same level twice from a fresh boot, first leaving by the next button and then by the
  // double button, so the two payouts can be compared.
  for (int twice = 0; twice < 2; ++twice) {
    bootAtLevel(4);
    gpm()->WinLevel(1);
    frames(60);
    ASSERT_TRUE(gpm()->btn_x2coin && gpm()->btn_x2coin->activeSelf());
    // Read after the win screen has had 60 frames to appear, so the difference taken later covers
    // only what happens from the button click on.
    int before = gpm()->Coin();
    if (twice) {
      clickNamed("btn_x2coin");
      frames(1);
      ASSERT_NE(player(), nullptr);
      frames(50 * 5 + 20);  // the video and the delay
    } else {
      clickNamed("btnNext");
    }
    frames(200);
    paid[twice] = gpm()->Coin() - before;
    restart();
  }
  // Without this check a payout of 0 in both rounds would satisfy the doubling below.
  EXPECT_GT(paid[0], 0);
  EXPECT_EQ(paid[1], 2 * paid[0]);
}

TEST_F(HouseVideoTest, TheGameBelowTheVideoGetsNoPointer) {
  EnvGuard ads("PI_ADS", "always");
  bootAtLevel(4);
  clickNamed("btnHint");
  frames(1);
  ASSERT_NE(player(), nullptr);
  // Injected input is looked at after a frame has run. While the video is open, the press must
  // show up neither as a new press nor as a held one.
  eng->input().injectPress({540, 900});
  frames(1);
  EXPECT_FALSE(engine::Input::pointerDown());
  EXPECT_FALSE(engine::Input::pointerHeld());
  // The press is released before the video closes, so the one injected afterwards is a new press
  // and not the remainder of this one.
  eng->input().injectRelease();
  frames(1);
  clickNamed("btnCloseVideo");  // the overlay's own button still works
  frames(2);
  EXPECT_EQ(player(), nullptr);
  eng->input().injectPress({540, 900});
  frames(1);
  EXPECT_TRUE(engine::Input::pointerHeld());  // and the game has the pointer back
  eng->input().injectRelease();
  frames(1);
}

TEST_F(AdsTest, AProviderThatRefusesTheKeyIsLoggedAndGivesNoVideo) {
  // A key that is not 8 hexadecimal digits: the house provider refuses to start, the manager logs
  // it and goes on; with nothing to show, requests get the toast.
  AdsManager::instance.reset();
  engine::GameObject* go = world().createObject("ads");
  auto* manager = go->addComponent<AdsManager>();
  manager->adsID = "not-hex!";
  frames(3);
  // With no fake set, the manager creates the house provider itself. The object still exists after
  // the refusal and merely reports that it is not initialised, which is why the manager can go on
  // answering requests.
  auto* house = dynamic_cast<HouseVideoSdk*>(manager->sdk());
  ASSERT_NE(house, nullptr);
  EXPECT_FALSE(house->initialized());
  EXPECT_FALSE(manager->IsReadyReward());
  manager->ShowRewardVideo([] { FAIL() << "no video, no reward"; }, "ra_hint");
  EXPECT_EQ(eng->platform().toastText(), "No internet connection!");
}
