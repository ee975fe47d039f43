// The game's one gateway to rewarded videos. Lives for the whole run (it survives scene loads;
// a second manager removes itself). Everything is on the main thread.
//
//   AdsManager* ads = AdsManager::instance.get();          // null before the Boot scene woke it
//   if (ads) ads->ShowRewardVideo(AdsManager::bind(this, &MyPanel::GiveReward), "my_placement");
//
// ShowRewardVideo's contract, which every caller relies on:
//   - a video is available: it plays; `actionDone` runs 0.3 s of game time after the provider
//     reports the reward, once per reward reported;
//   - the player closes it early, or it fails to show: `actionDone` never runs, nothing is shown;
//   - no video is available: `actionDone` never runs and the toast "No internet connection!"
//     appears (whatever the cause);
//   - one request is pending at a time: a request that reaches the provider replaces the
//     pending action and placement.
// Callers that ask IsReadyReward() first and do nothing when it is false stay silent.
//
// Settings read at start: `availability` and `revenuePerImpression` of the house provider (scene
// values; the environment variable PI_ADS overrides the availability for test runs), and the
// provider's application key `adsID`, which the build sets (CMake cache variable PI_ADS_APP_KEY).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/services/ad_sdk.h"

#ifndef PI_ADS_APP_KEY
#error "PI_ADS_APP_KEY must come from the build (CMake cache variable PI_ADS_APP_KEY)"
#endif

namespace game {

class AdsManager : public engine::Component {
 public:
  // ======== given members ========
  static inline engine::Ref<AdsManager> instance;  // the live manager
  // The completion action and placement of the latest request that reached the provider. The
  // action is never cleared, only replaced; nullopt placement: no request reached it yet.
  static inline std::function<void()> actionRewarded;
  static inline std::optional<std::string> rewardAdsPosition;

  std::string adsID = PI_ADS_APP_KEY;  // the provider's application key

  // True when the provider has a rewarded video to show now.
  bool IsReadyReward();
  // Shows a rewarded video for `position` (a placement name used in analytics); see above.
  void ShowRewardVideo(std::function<void()> actionDone, const std::string& position);
  // A short system message over the game.
  static void ShowMessage(const std::string& msg);

  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

  // ======== the project's own helpers ========
  // ---- settings ----
  std::string availability = "always";  // "always", "never", "every:N", "online"
  double revenuePerImpression = 0.01;   // US dollars an impression; negative: none reported
  float videoSeconds = 5.0f;            // length of the house video, real seconds

  // A completion action that calls `method` on `target`, and does nothing once `target` is gone.
  template <typename T>
  static std::function<void()> bind(T* target, void (T::*method)()) {
    return [ref = engine::Ref<T>(target), method] {
      if (T* t = ref.get()) (t->*method)();
    };
  }

  // The provider in use (null before start). Tests may install their own with useSdk().
  AdSdk* sdk() const { return sdk_.get(); }
  // Replaces the provider the next start uses (null: the house provider). Tests only.
  static void useSdk(std::shared_ptr<AdSdk> sdk);

 private:
  engine::Routine initialize();
  engine::Routine rewardAfterWait();
  AdSdkListener listener();
  void onRewarded();
  void onClosed();
  void onShowFailed();
  void onImpression(const ImpressionData* data);

  engine::WaitForSeconds waitRewarded{0.3f};
  std::shared_ptr<AdSdk> sdk_;
  bool live_ = false;  // false for a duplicate that is removing itself
};

}  // namespace game
