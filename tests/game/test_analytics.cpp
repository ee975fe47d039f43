#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/engine.h"
#include "engine/assets/component_registry.h"
#include "engine/engine_components.h"
#include "engine/object/world.h"
#include "game/services/analytics_catalogue.h"
#include "game/services/facebook_event_manager.h"
#include "game/services/local_analytics_service.h"
#include "game/game_components.h"
#include "game/services/services.h"
#include "game/services/tracker.h"
#include "game/services/tracker_controller.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_run.h"

using namespace game;
using testing_support::TempDir;

namespace {

using Params = std::vector<std::pair<std::string, std::variant<std::string, double>>>;

// One call the game made to the analytics service.
struct Call {
  std::string kind;  // "event", "user_property", "user_id"
  std::string name;
  Params params;
  bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Call& c) {
  os << c.kind << " " << c.name << " {";
  for (auto& [k, v] : c.params) {
    os << k << "=";
    if (auto* s = std::get_if<std::string>(&v)) os << '"' << *s << '"';
    else os << std::get<double>(v);
    os << " ";
  }
  return os << "}";
}

Call event(std::string name, std::vector<std::pair<std::string, std::string>> texts = {}) {
  Call c{"event", std::move(name), {}};
  for (auto& [k, v] : texts) c.params.emplace_back(k, v);
  return c;
}

// Records every call; the dependency check waits until the test delivers it.
class RecordingAnalytics : public AnalyticsService {
 public:
  void checkDependencies(std::shared_ptr<DependencyCheck> check) override { pending = std::move(check); }
  void setUserId(const std::string& id) override { calls.push_back({"user_id", id, {}}); }
  void logEvent(const std::string& name) override { calls.push_back({"event", name, {}}); }
  void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override {
    Call c{"event", name, {}};
    for (auto& p : params) c.params.emplace_back(p.name, p.value);
    calls.push_back(std::move(c));
  }
  void setUserProperty(const std::string& name, const std::string& value) override {
    calls.push_back({"user_property", name, {{"value", value}}});
  }
  // Delivers the pending check from a worker thread, as a real service does.
  void deliverFromWorker(int status) {
    ASSERT_TRUE(pending);
    std::thread t([c = pending, status] { c->deliver(status); });
    t.join();
  }
  std::vector<Call> events() const {
    std::vector<Call> out;
    for (auto& c : calls) if (c.kind != "user_id") out.push_back(c);
    return out;
  }

  std::vector<Call> calls;
  std::shared_ptr<DependencyCheck> pending;
};

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineComponents(engine::ComponentRegistry::global());
    registerServicesComponents(engine::ComponentRegistry::global());
    Services::reset();
    fake = std::make_shared<RecordingAnalytics>();
    Services::setAnalytics(fake);
    startEngine(dir.path());
  }
  void TearDown() override {
    eng.reset();
    Services::reset();
  }
  void startEngine(const std::string& dataDir) {
    eng.reset();
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir;
    cfg.quietLog = true;
    eng = std::make_unique<engine::Engine>(cfg);
  }
  void frames(int n) { for (int i = 0; i < n; ++i) eng->step(); }
  engine::World& world() { return eng->world(); }

  // A controller in the scene that has started (its dependency check is pending).
  TrackerController* makeController(bool ready) {
    auto* c = world().createObject("Tracker")->addComponent<TrackerController>();
    frames(1);
    if (ready) fake->deliverFromWorker(kDependencyAvailable);
    fake->calls.clear();
    return c;
  }

  TempDir dir;
  std::shared_ptr<RecordingAnalytics> fake;
  std::unique_ptr<engine::Engine> eng;
};

// ---------------------------------------------------------------------------------------------
// Record conversion

TEST_F(AnalyticsTest, RecordsBecomeEventsInFieldOrderWithoutUnsetFields) {
  using AD = Feature_AD_STATUS;
  using LV = Feature_LEVEL_STATUS;
  AD placementNone = events::adRewardSucceeded("NONE");
  AD placementEmpty = events::adRewardSucceeded("");
  AD numberOutOfRange;
  numberOutOfRange.action_name = static_cast<AD::ACTION_NAME>(7);
  numberOutOfRange.status_result = AD::STATUS_RESULT::_fail;
  LV finishOnly;
  finishOnly.action_name = LV::ACTION_NAME::_finish;

  struct Case {
    const char* what;
    std::variant<AD, LV> record;
    Call expected;
  };
  const Case cases[] = {
      {"reward granted", events::adRewardSucceeded("ra_hint"),
       event("ad_status", {{"action_name", "_ads_reward"}, {"status_Ad_position", "ra_hint"}, {"status_result", "_succeed"}})},
      {"failed to show", events::adRewardFailed("x2coin"),
       event("ad_status", {{"action_name", "_ads_reward"}, {"status_Ad_position", "x2coin"}, {"status_result", "_fail"}})},
      {"none ready, online, no placement yet", events::adRewardNotReady(std::nullopt, true),
       event("ad_status", {{"action_name", "_ads_reward"}, {"status_result", "_fail"}, {"status_internet", "_yes"}})},
      {"none ready, offline", events::adRewardNotReady("ra_unlock_chapter", false),
       event("ad_status", {{"action_name", "_ads_reward"}, {"status_Ad_position", "ra_unlock_chapter"},
                           {"status_result", "_fail"}, {"status_internet", "_no"}})},
      {"placement named NONE", placementNone,
       event("ad_status", {{"action_name", "_ads_reward"}, {"status_result", "_succeed"}})},
      {"empty placement is still a text", placementEmpty,
       event("ad_status", {{"action_name", "_ads_reward"}, {"status_Ad_position", ""}, {"status_result", "_succeed"}})},
      {"value outside its enumeration", numberOutOfRange, event("ad_status", {{"status_result", "_fail"}})},
      {"only the event name", AD{}, event("ad_status")},
      {"level start", events::levelStart(12), event("level_status", {{"action_name", "_start"}, {"level", "12"}})},
      {"level finish with hint", events::levelFinish(7, 12.5f, true),
       event("level_status", {{"action_name", "_finish"}, {"duration", "12.5"}, {"use_help", "_yes"}, {"level", "7"}})},
      {"level finish without hint", events::levelFinish(431, 1.0f / 3.0f, false),
       event("level_status", {{"action_name", "_finish"}, {"duration", "0.3333333"}, {"use_help", "_no"}, {"level", "431"}})},
      {"level record with only an action", finishOnly, event("level_status", {{"action_name", "_finish"}})},
  };

  TrackerController* c = makeController(true);
  for (const Case& tc : cases) {
    fake->calls.clear();
    std::visit([](const auto& r) { Tracker::LogEvent(r); }, tc.record);
    ASSERT_EQ(fake->calls.size(), 1u) << tc.what;
    EXPECT_EQ(fake->calls[0], tc.expected) << tc.what;
  }
  // The scratch lists are reused, not left holding views into dead records.
  fake->calls.clear();
  c->LogEvent(events::levelStart(3));
  EXPECT_EQ(fake->calls, std::vector<Call>{event("level_status", {{"action_name", "_start"}, {"level", "3"}})});
}

TEST_F(AnalyticsTest, UserPropertiesSendNameAndValueOnlyWithAValue) {
  makeController(true);
  USER_PROPERTIES noValue;
  noValue.user_properties = USER_PROPERTIES_TYPE::time_play;
  Tracker::SetUserProperties(events::unlockLevel(13));
  Tracker::SetUserProperties(events::timePlay(3605));
  Tracker::SetUserProperties(noValue);
  EXPECT_EQ(fake->calls, (std::vector<Call>{{"user_property", "unlock_level", {{"value", "13"}}},
                                            {"user_property", "time_play", {{"value", "3605"}}}}));
}

TEST_F(AnalyticsTest, MilestonesGoOutUnderTheirExactNames) {
  const std::pair<ML_EVENT_TYPE, const char*> names[] = {
      {ML_EVENT_TYPE::session1_rewardads_1, "session1_rewardads_1"}, {ML_EVENT_TYPE::session1_rewardads_2, "session1_rewardads_2"},
      {ML_EVENT_TYPE::session1_rewardads_3, "session1_rewardads_3"}, {ML_EVENT_TYPE::session1_rewardads_4, "session1_rewardads_4"},
      {ML_EVENT_TYPE::session1_rewardads_5, "session1_rewardads_5"}, {ML_EVENT_TYPE::fs3_level_up_31_s1, "fs3_level_up_31_s1"},
      {ML_EVENT_TYPE::fs3_level_up_39_s1, "fs3_level_up_39_s1"},     {ML_EVENT_TYPE::fs3_level_up_52_s1, "fs3_level_up_52_s1"},
      {ML_EVENT_TYPE::fs3_level_up_58_d0, "fs3_level_up_58_d0"},     {ML_EVENT_TYPE::fs3_level_up_70_d0, "fs3_level_up_70_d0"},
      {ML_EVENT_TYPE::fs3_level_up_76_d0, "fs3_level_up_76_d0"},     {ML_EVENT_TYPE::fs3_level_up_31, "fs3_level_up_31"},
      {ML_EVENT_TYPE::fs3_level_up_39, "fs3_level_up_39"},           {ML_EVENT_TYPE::fs3_level_up_52, "fs3_level_up_52"},
      {ML_EVENT_TYPE::fs3_level_up_58, "fs3_level_up_58"},           {ML_EVENT_TYPE::fs3_level_up_70, "fs3_level_up_70"},
      {ML_EVENT_TYPE::fs3_level_up_76, "fs3_level_up_76"},           {ML_EVENT_TYPE::day1_rewardads_2, "day1_rewardads_2"},
      {ML_EVENT_TYPE::day1_rewardads_4, "day1_rewardads_4"},         {ML_EVENT_TYPE::day1_rewardads_6, "day1_rewardads_6"},
      {ML_EVENT_TYPE::day2_rewardads_2, "day2_rewardads_2"},         {ML_EVENT_TYPE::day2_rewardads_4, "day2_rewardads_4"},
  };
  static_assert(std::size(names) == kMlEventTypeCount);
  // Not ready yet: milestones do not wait.
  makeController(false);
  std::vector<Call> expected;
  for (auto [type, name] : names) {
    Tracker::LogEventML(type);
    expected.push_back(event(name));
  }
  EXPECT_EQ(fake->calls, expected);
}

// ---------------------------------------------------------------------------------------------
// Readiness

TEST_F(AnalyticsTest, RecordsAndPropertiesWaitForAvailableDependencies) {
  struct Case {
    int status;
    bool ready;
  };
  for (Case tc : {Case{kDependencyAvailable, true}, Case{2, false}, Case{kDependencyUnavailableOther, false}}) {
    SCOPED_TRACE(tc.status);
    startEngine(dir.path());
    TrackerController* c = makeController(false);
    Tracker::LogEvent(events::levelStart(1));
    Tracker::SetUserProperties(events::unlockLevel(1));
    EXPECT_TRUE(fake->calls.empty()) << "sent before the check answered";

    fake->deliverFromWorker(tc.status);
    EXPECT_EQ(c->firebaseIsReady.load(), tc.ready);
    frames(1);
    Tracker::LogEvent(events::levelStart(2));
    Tracker::SetUserProperties(events::unlockLevel(2));
    // Nothing dropped earlier comes back later.
    std::vector<Call> expected;
    if (tc.ready)
      expected = {event("level_status", {{"action_name", "_start"}, {"level", "2"}}),
                  {"user_property", "unlock_level", {{"value", "2"}}}};
    EXPECT_EQ(fake->calls, expected);
  }
}

TEST_F(AnalyticsTest, LocalServiceAnswersFromAWorkerThreadAndTheMainThreadSeesIt) {
  // Wraps the local backend to learn which thread delivers its answer.
  struct Spy : AnalyticsService {
    std::shared_ptr<LocalAnalyticsService> local = std::make_shared<LocalAnalyticsService>(
        std::make_shared<LocalAnalyticsLog>(), LocalAnalyticsOptions{std::chrono::milliseconds(20)});
    std::shared_ptr<DependencyCheck> inner;
    std::thread::id deliveredOn;
    void checkDependencies(std::shared_ptr<DependencyCheck> check) override {
      inner = std::move(check);
      local->checkDependencies(std::make_shared<DependencyCheck>([this](int s) {
        deliveredOn = std::this_thread::get_id();
        inner->deliver(s);
      }));
    }
    void setUserId(const std::string&) override {}
    void logEvent(const std::string&) override {}
    void logEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}
    void setUserProperty(const std::string&, const std::string&) override {}
  };
  auto spy = std::make_shared<Spy>();
  Services::setAnalytics(spy);
  auto* c = world().createObject("Tracker")->addComponent<TrackerController>();
  frames(1);
  EXPECT_FALSE(c->firebaseIsReady.load());
  // Frames go on while the worker answers; give it up to a few seconds on a loaded machine.
  for (int i = 0; i < 500 && !c->firebaseIsReady.load(); ++i) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(c->firebaseIsReady.load());
  EXPECT_NE(spy->deliveredOn, std::thread::id());
  EXPECT_NE(spy->deliveredOn, std::this_thread::get_id());
  eng.reset();
  Services::reset();  // the spy's worker is joined before the spy goes
}

TEST_F(AnalyticsTest, AnswerAfterTheControllerIsGoneTouchesNothing) {
  makeController(false);
  ASSERT_TRUE(fake->pending);
  startEngine(dir.path());  // the old world and its controller are destroyed
  EXPECT_TRUE(fake->pending->finished());
  fake->deliverFromWorker(kDependencyAvailable);  // the sanitizer build catches a stray write
  EXPECT_EQ(TrackerController::Instance(), nullptr);
}

TEST_F(AnalyticsTest, LocalServiceShutDownWhileCheckingNeverAnswers) {
  bool answered = false;
  auto check = std::make_shared<DependencyCheck>([&](int) { answered = true; });
  {
    LocalAnalyticsService local(std::make_shared<LocalAnalyticsLog>(), LocalAnalyticsOptions{std::chrono::hours(1)});
    local.checkDependencies(check);
  }  // joins its worker without waiting the hour
  EXPECT_FALSE(answered);
  EXPECT_FALSE(check->finished());
}

// ---------------------------------------------------------------------------------------------
// The controller's place in the world

TEST_F(AnalyticsTest, OneLiveControllerThatSurvivesSceneLoads) {
  // No controller: the facade sends nothing.
  Tracker::LogEventML(ML_EVENT_TYPE::fs3_level_up_31);
  EXPECT_TRUE(fake->calls.empty());

  engine::GameObject* first = world().createObject("Tracker");
  auto* c = first->addComponent<TrackerController>();
  EXPECT_EQ(first->scene(), &world().persistentScene());
  EXPECT_EQ(fake->calls, (std::vector<Call>{{"user_id", Services::deviceUniqueIdentifier(), {}}}));

  engine::GameObject* second = world().createObject("Tracker again");
  second->addComponent<TrackerController>();
  EXPECT_TRUE(second->isPendingDestroy());
  frames(1);
  EXPECT_EQ(TrackerController::Instance(), c);

  // A forgotten reference is found again among the scene's objects.
  TrackerController::_instance.reset();
  EXPECT_EQ(TrackerController::Instance(), c);
}

// ---------------------------------------------------------------------------------------------
// Catalogue helpers

TEST_F(AnalyticsTest, BuiltEventNames) {
  const std::pair<std::string, const char*> cases[] = {
      {events::winLevel(12, 1), "WinLevel_12_Day1"},
      {events::completedLevel90(4), "FB_Event_Completed_Level_90_Day4"},
      {events::watchAdsUnlockChapter(2), "WatchAds_UnlockChapter_2"},
      {events::building(0, 3), "Building0item3"},
  };
  for (auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST_F(AnalyticsTest, AdRevenueCarriesTextAndDoubleAndDoesNotWait) {
  makeController(false);
  events::sendAdRevenueWithThreshold(0.12);
  ASSERT_EQ(fake->calls.size(), 1u);
  EXPECT_EQ(fake->calls[0], (Call{"event", "ad_revenue_with_threshold", {{"currency", std::string("usd")}, {"value", 0.12}}}));
}

TEST_F(AnalyticsTest, FloatTextIsTheGeneralSevenDigitForm) {
  const std::pair<float, const char*> cases[] = {
      {12.5f, "12.5"},        {100.0f, "100"},        {0.0f, "0"},           {1.0f / 3.0f, "0.3333333"},
      {123456.7f, "123456.7"}, {1234567.8f, "1234568"}, {1.5e7f, "1.5E+07"}, {0.00001f, "1E-05"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(events::floatText(value), text) << value;
}

TEST_F(AnalyticsTest, RewardedMilestonesByCountLaunchAndDay) {
  using M = ML_EVENT_TYPE;
  struct Case {
    int before;
    bool firstLaunch;
    std::optional<int> day;
    std::vector<M> expected;
  };
  const Case cases[] = {
      {0, true, 1, {M::session1_rewardads_1}},
      {1, true, 1, {M::session1_rewardads_2, M::day1_rewardads_2}},
      {3, true, 2, {M::session1_rewardads_4, M::day2_rewardads_4}},
      {4, true, std::nullopt, {M::session1_rewardads_5}},
      {5, true, 1, {M::day1_rewardads_6}},
      {5, true, 2, {}},
      {1, false, 3, {}},
      {3, false, 1, {M::day1_rewardads_4}},
      {1, true, std::nullopt, {M::session1_rewardads_2}},
      {6, true, 1, {}},
  };
  for (const Case& tc : cases)
    EXPECT_EQ(events::rewardedMilestones(tc.before, tc.firstLaunch, tc.day), tc.expected)
        << tc.before << " " << tc.firstLaunch << " " << tc.day.value_or(-1);
}

TEST_F(AnalyticsTest, LevelUpMilestonesByLevelLaunchAndDay) {
  using M = ML_EVENT_TYPE;
  struct Case {
    int level, launches;
    std::optional<int> day;
    std::vector<M> expected;
  };
  const Case cases[] = {
      {30, 1, 5, {M::fs3_level_up_31_s1, M::fs3_level_up_31}},
      {30, 2, 1, {M::fs3_level_up_31}},
      {38, 1, std::nullopt, {M::fs3_level_up_39_s1, M::fs3_level_up_39}},
      {51, 3, 1, {M::fs3_level_up_52}},
      {57, 4, 1, {M::fs3_level_up_58_d0, M::fs3_level_up_58}},
      {69, 1, 2, {M::fs3_level_up_70}},
      {75, 1, std::nullopt, {M::fs3_level_up_76}},
      {31, 1, 1, {}},
  };
  for (const Case& tc : cases) EXPECT_EQ(events::levelUpMilestones(tc.level, tc.launches, tc.day), tc.expected) << tc.level;
}

// ---------------------------------------------------------------------------------------------
// The local log file

TEST_F(AnalyticsTest, LocalBackendsWriteOneJsonLinePerCall) {
  Services::reset();  // the local backends, writing into the data dir
  AnalyticsService& a = Services::analytics();
  SocialService& s = Services::social();
  a.setUserId("device-1");
  a.logEvent("RewardedVideoAdNotReady");
  a.logEvent("ad_revenue_with_threshold", {{"currency", "usd"}, {"value", 0.125}});
  a.logEvent("level_status", {{"action_name", "_start"}, {"level", "12"}});
  a.setUserProperty("time_play", "61");
  s.activateApp();
  s.logAppEvent("FB_Event_Login_Day_3");
  a.logEvent("odd \xff\xfe bytes");  // never throws

  std::ifstream in(dir.file("analytics.jsonl"));
  std::vector<nlohmann::ordered_json> lines;
  std::vector<std::string> raw;
  for (std::string line; std::getline(in, line);) {
    raw.push_back(line);
    lines.push_back(nlohmann::ordered_json::parse(line));
  }
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(raw, Services::localLog().lines());

  using J = nlohmann::ordered_json;
  const J expected[] = {
      {{"sdk", "analytics"}, {"kind", "user_id"}, {"name", "user_id"}, {"params", {{"id", "device-1"}}}},
      {{"sdk", "analytics"}, {"kind", "event"}, {"name", "RewardedVideoAdNotReady"}, {"params", J::object()}},
      {{"sdk", "analytics"}, {"kind", "event"}, {"name", "ad_revenue_with_threshold"}, {"params", {{"currency", "usd"}, {"value", 0.125}}}},
      {{"sdk", "analytics"}, {"kind", "event"}, {"name", "level_status"}, {"params", {{"action_name", "_start"}, {"level", "12"}}}},
      {{"sdk", "analytics"}, {"kind", "user_property"}, {"name", "time_play"}, {"params", {{"value", "61"}}}},
      {{"sdk", "social"}, {"kind", "activate"}, {"name", "activate_app"}, {"params", J::object()}},
      {{"sdk", "social"}, {"kind", "event"}, {"name", "FB_Event_Login_Day_3"}, {"params", J::object()}},
  };
  const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    J line = lines[i];
    ASSERT_TRUE(line.contains("time")) << raw[i];
    EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), iso)) << raw[i];
    // Keys in this order, and parameters in the order sent.
    std::vector<std::string> keys;
    for (auto& [k, v] : line.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "sdk", "kind", "name", "params"})) << raw[i];
    line.erase("time");
    if (i < std::size(expected)) {
      EXPECT_EQ(line.dump(), expected[i].dump());
    }
  }
  EXPECT_TRUE(lines[2]["params"]["value"].is_number_float());
  EXPECT_TRUE(lines[3]["params"]["level"].is_string());
}

TEST_F(AnalyticsTest, LinesStayInMemoryWithoutADataDirAndAFailingFileIsNoCrash) {
  startEngine("");
  Services::reset();
  Services::analytics().logEvent("in_memory");
  ASSERT_EQ(Services::localLog().lines().size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(Services::localLog().lines()[0])["name"], "in_memory");

  // A directory where the file should be: writes fail, the game goes on.
  startEngine(dir.path());
  std::filesystem::create_directories(dir.file("analytics.jsonl"));
  Services::analytics().logEvent("first");
  Services::analytics().logEvent("second");
  EXPECT_EQ(Services::localLog().lines().size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// Social events

// A social service whose initialisation the test completes (or fails).
class ScriptedSocial : public SocialService {
 public:
  bool isInitialized() const override { return initialized; }
  void init(std::function<void()> done) override { pendingInit.push_back(std::move(done)); }
  void activateApp() override { calls.push_back("activate"); }
  void logAppEvent(const std::string& name) override { calls.push_back("event " + name); }
  void finishInit(bool ok) {
    initialized = ok;
    auto callbacks = std::move(pendingInit);
    pendingInit.clear();
    for (auto& cb : callbacks) cb();
  }
  bool initialized = false;
  std::vector<std::function<void()>> pendingInit;
  std::vector<std::string> calls;
};

TEST_F(AnalyticsTest, AppEventsBeforeInitialisationAreDropped) {
  auto social = std::make_shared<ScriptedSocial>();
  Services::setSocial(social);
  FacebookEventManager* m = FacebookEventManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->scene(), &world().persistentScene());
  m->LogEventFacebook("FB_Event_Login_Day_3");
  EXPECT_TRUE(social->calls.empty());
  ASSERT_EQ(social->pendingInit.size(), 1u);

  social->finishInit(true);
  m->LogEventFacebook("FB_Event_Login_Day_5");
  EXPECT_EQ(social->calls, (std::vector<std::string>{"activate", "event FB_Event_Login_Day_5"}));

  // Pausing reports nothing; resuming reports activation again.
  social->calls.clear();
  eng->setPaused(true);
  eng->setPaused(false);
  EXPECT_EQ(social->calls, (std::vector<std::string>{"activate"}));
}

TEST_F(AnalyticsTest, FailedInitialisationIsRetriedOnResume) {
  auto social = std::make_shared<ScriptedSocial>();
  Services::setSocial(social);
  FacebookEventManager* m = FacebookEventManager::Instance();
  social->finishInit(false);
  m->LogEventFacebook("FB_Event_Success_Reward_3");
  EXPECT_TRUE(social->calls.empty());

  eng->setPaused(false);
  eng->setPaused(false);
  ASSERT_EQ(social->pendingInit.size(), 2u);
  social->finishInit(true);
  EXPECT_EQ(social->calls, (std::vector<std::string>{"activate", "activate"}));
}

TEST_F(AnalyticsTest, LocalSocialServiceInitialisesAtTheNextFrame) {
  Services::reset();
  FacebookEventManager* m = FacebookEventManager::Instance();
  m->LogEventFacebook("FB_Event_Login_Day_3");  // same frame: not initialised yet
  frames(1);
  m->LogEventFacebook("FB_Event_Login_Day_5");
  auto lines = testing_support::readAnalytics(dir.path());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["kind"], "activate");
  EXPECT_EQ(lines[1]["name"], "FB_Event_Login_Day_5");
  EXPECT_EQ(lines[1]["sdk"], "social");
}

}  // namespace
