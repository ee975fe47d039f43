/*
 * Passes requests for rewarded videos to a provider and turns its events into rewards, analytics
 * and volume changes. awake() settles which manager stays, start() picks the provider, and a frame
 * later initialize() starts it and subscribes the handlers. ShowRewardVideo() keeps the action and
 * placement in static members and mutes the game; onRewarded() then starts the wait that ends by
 * running the stored action. Impression revenue is summed in the preferences until it reaches a
 * threshold, then sent.
 */
#include "game/services/ads_manager.h"

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "game/core/constant.h"
#include "game/core/database.h"
#include "game/core/game_manager.h"
#include "game/meta/ui_login_7day.h"
#include "game/services/analytics_catalogue.h"
#include "game/services/house_video_sdk.h"
#include "game/services/remote_config_control.h"
#include "game/services/tracker.h"

namespace game {

namespace {
constexpr const char* kTaichiTroasCache = "TaichiTroasCache";
constexpr const char* kRewardedVideoUnit = "rewardedvideo";
constexpr float kDefaultThreshold = 0.1f;

// The function-local static is created on first use, so a provider can be installed before a
// manager exists, and it stays installed for later managers.
std::shared_ptr<AdSdk>& installedSdk() {
  static std::shared_ptr<AdSdk> sdk;
  return sdk;
}

bool internetReachable() {
  engine::World* world = engine::World::active();
  engine::Platform* platform = world ? world->service<engine::Platform>() : nullptr;
  return platform && platform->internetReachability() != engine::NetworkReachability::NotReachable;
}

// The house provider's availability: PI_ADS when set to a known value, else the scene's setting.
AdsAvailability availabilitySetting(const std::string& scene) {
  // An empty PI_ADS counts as unset, and an unknown value is logged before the scene's setting is
  // tried.
  if (const char* env = std::getenv("PI_ADS"); env && *env) {
    if (auto a = AdsAvailability::parse(env)) return *a;
    engine::log::warn("ads: PI_ADS=\"{}\" is not always, never, every:N or online; ignored", env);
  }
  if (auto a = AdsAvailability::parse(scene)) return *a;
  engine::log::warn("ads: availability \"{}\" is not always, never, every:N or online; using always", scene);
  return {};
}
}  // namespace

void AdsManager::useSdk(std::shared_ptr<AdSdk> sdk) { installedSdk() = std::move(sdk); }

void AdsManager::awake() {
  AdsManager* live = instance.get();
  // A manager already on its way out does not block its successor. A duplicate returns before
  // live_ is set, which makes its start() do nothing.
  if (live && live != this && !live->isPendingDestroy()) {
    world().destroy(gameObject());
    return;
  }
  instance = this;
  live_ = true;
  // These members are static and outlive a manager, so a new one starts without the action and
  // placement of its predecessor.
  actionRewarded = nullptr;
  rewardAdsPosition.reset();
  world().dontDestroyOnLoad(gameObject());
}

void AdsManager::start() {
  if (!live_) return;
  if (installedSdk()) {
    sdk_ = installedSdk();
  } else {
    // The house provider gets its settings once, here; changing the fields afterwards does not
    // reach it.
    HouseVideoSettings s;
    s.availability = availabilitySetting(availability);
    s.revenuePerImpression = revenuePerImpression;
    s.videoSeconds = videoSeconds;
    sdk_ = std::make_shared<HouseVideoSdk>(s);
  }
  startRoutine(initialize());
}

engine::Routine AdsManager::initialize() {
  co_await engine::NextFrame{};
  try {
    sdk_->init(adsID, {kRewardedVideoUnit});
    sdk_->shouldTrackNetworkState(true);
    sdk_->validateIntegration();
  } catch (const AdSdkError& e) {
    engine::log::error("ads: the provider did not start: {}", e.message);
  }
  // Stands outside the try block so that the handlers are subscribed even after init() threw.
  // Events raised inside init() come before this subscription.
  sdk_->setListener(listener());
}

AdSdkListener AdsManager::listener() {
  // The handlers reach the manager through its handle: a provider that outlives it finds nobody.
  engine::Ref<AdsManager> self(this);
  auto call = [self](void (AdsManager::*m)()) {
    return [self, m] {
      if (AdsManager* a = self.get()) (a->*m)();
    };
  };
  AdSdkListener l;
  l.onRewardedVideoOpened = [] {};
  l.onRewardedVideoStarted = [] {};
  l.onRewardedVideoEnded = [] {};
  l.onRewardedVideoAvailabilityChanged = [](bool) {};
  l.onRewardedVideoRewarded = [f = call(&AdsManager::onRewarded)](const std::string&) { f(); };
  l.onRewardedVideoClosed = call(&AdsManager::onClosed);
  l.onRewardedVideoShowFailed = [f = call(&AdsManager::onShowFailed)](const std::string&) { f(); };
  l.onImpressionSucceeded = [self](const ImpressionData* data) {
    if (AdsManager* a = self.get()) a->onImpression(data);
  };
  return l;
}

bool AdsManager::IsReadyReward() { return sdk_ && sdk_->isRewardedVideoAvailable(); }

void AdsManager::ShowRewardVideo(std::function<void()> actionDone, const std::string& position) {
  if (IsReadyReward()) {
    engine::AudioListener::setVolume(0);
    // Action and placement are stored before the provider is called, because it may deliver events
    // from inside that call and the handlers read both.
    actionRewarded = std::move(actionDone);
    rewardAdsPosition = position;
    sdk_->showRewardedVideo();
    return;
  }
  ShowMessage(Constant::NOTI_NO_INTERNET);
  bool reachable = internetReachable();
  GameManager* gm = GameManager::Instance();
  gm->LogEventFirebase(std::string(reachable ? events::kRewardedVideoAdNotReadyInternetReady
                                             : events::kRewardedVideoAdNotReadyInternetNotReady));
  Tracker::LogEvent(events::adRewardNotReady(rewardAdsPosition, reachable));
  gm->LogEventFirebase(std::string(events::kRewardedVideoAdNotReady));
}

void AdsManager::ShowMessage(const std::string& msg) {
  engine::World* world = engine::World::active();
  if (engine::Platform* platform = world ? world->service<engine::Platform>() : nullptr) platform->showToast(msg);
}

// Restores the volume first, whatever follows. With an empty action it stops there: no wait, no
// reward event and no change to the counters.
void AdsManager::onRewarded() {
  engine::AudioListener::setVolume(1);
  if (!actionRewarded) return;
  startRoutine(rewardAfterWait());
  Tracker::LogEvent(events::adRewardSucceeded(rewardAdsPosition));
  if (Database* db = Database::instance.get()) db->database.countRewardAds += 1;

  engine::PrefsStore& prefs = *engine::Prefs::store();
  int n = prefs.getInt(Constant::CPA_COUNT_REWARDED, 0);
  prefs.setInt(Constant::CPA_COUNT_REWARDED, n + 1);
  GameManager* gm = GameManager::Instance();
  // Stays empty when no login counter exists, which keeps that case apart from a counter whose day
  // is 0.
  std::optional<int> loginDay;
  if (UILogin7Day* login = UILogin7Day::instance.get()) loginDay = login->countLogin;
  // The milestones get the count from before this reward: for the first one n is 0, while the
  // stored value is already 1.
  for (ML_EVENT_TYPE m : events::rewardedMilestones(n, gm->data.session == 1, loginDay)) Tracker::LogEventML(m);
  gm->LogEventFirebase(std::string(events::kRewardedVideoAdRewardedEvent));
}

// Runs a local copy of the action, so an action that makes a new request can replace
// actionRewarded without destroying the function being executed.
engine::Routine AdsManager::rewardAfterWait() {
  co_await waitRewarded;
  // The action of the latest request: a request made during the wait replaced it.
  if (std::function<void()> action = actionRewarded) action();
}

// Leaves the stored action alone, so closing the video during the wait does not cancel a reward
// already reported.
void AdsManager::onClosed() { engine::AudioListener::setVolume(1); }

void AdsManager::onShowFailed() {
  engine::AudioListener::setVolume(1);
  Tracker::LogEvent(events::adRewardFailed(rewardAdsPosition));
}

void AdsManager::onImpression(const ImpressionData* data) {
  // Missing revenue leaves the stored sum untouched, whereas a reported zero goes through the
  // steps below.
  if (!data || !data->revenue) return;
  engine::PrefsStore& prefs = *engine::Prefs::store();
  float cache = prefs.getFloat(kTaichiTroasCache, 0) + static_cast<float>(*data->revenue);
  float threshold = RemoteConfigControl::instance ? RemoteConfigControl::instance->taichi_threshold : kDefaultThreshold;
  // The whole sum is sent and nothing is carried over: with a threshold of 0.1, a stored 0.04 plus
  // 0.07 sends 0.11 and stores 0. Below the threshold the sum is kept in the preferences for the
  // next impression.
  if (cache >= threshold) {
    events::sendAdRevenueWithThreshold(cache);
    cache = 0;
  }
  prefs.setFloat(kTaichiTroasCache, cache);
}

void AdsManager::onApplicationPause(bool paused) {
  // The provider is null until start() has chosen one, and a pause can arrive before that.
  if (sdk_) sdk_->onApplicationPause(paused);
}

void AdsManager::onDestroy() {
  // Only the registered manager clears the handle; a duplicate being destroyed must leave the live
  // one in place.
  if (instance.get() == this) instance.reset();
}

}  // namespace game
