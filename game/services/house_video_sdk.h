// The game's own ad provider: a house rewarded video played as a full-screen overlay
// (content/prefabs/HouseVideo.json, driven by HouseVideoPlayer). Watching it to the end reports
// the reward and closes it; the close button ends it early without one.
//
// Availability is a setting: always, never, every n-th request, or only while the network is
// reachable. Asking twice in one frame counts as one request, so a caller that tests
// isRewardedVideoAvailable() before showing gets the same answer from both. Each video shown is
// one impression worth `revenuePerImpression` dollars (none reported when negative).
// Main thread only.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/object.h"
#include "game/services/ad_sdk.h"

namespace engine {
class GameObject;
}

namespace game {

class HouseVideoPlayer;

struct AdsAvailability {
  enum class Kind { Always, Never, Every, Online };
  Kind kind = Kind::Always;
  int every = 1;  // Every: a video on the every-th, 2·every-th ... request

  // "always", "never", "every:N" (N ≥ 1), "online"; nullopt for anything else.
  static std::optional<AdsAvailability> parse(std::string_view text);
  std::string text() const;
};

struct HouseVideoSettings {
  AdsAvailability availability;
  double revenuePerImpression = 0.01;  // US dollars
  float videoSeconds = 5.0f;           // real time
  std::string prefab = "prefabs/HouseVideo";
};

class HouseVideoSdk final : public AdSdk {
 public:
  explicit HouseVideoSdk(HouseVideoSettings settings);
  ~HouseVideoSdk() override;

  void init(const std::string& appKey, const std::vector<std::string>& adUnits) override;  // throws AdSdkError on a bad key
  void shouldTrackNetworkState(bool track) override { trackNetwork_ = track; }
  void validateIntegration() override;
  void setListener(AdSdkListener listener) override { listener_ = std::move(listener); }
  bool isRewardedVideoAvailable() override;
  void showRewardedVideo() override;
  void onApplicationPause(bool paused) override;

  const HouseVideoSettings& settings() const { return settings_; }
  bool initialized() const { return initialized_; }
  bool showing() const;
  // The overlay now playing, or null.
  HouseVideoPlayer* player() const;

  // Called by the overlay: the video played to its end, or the player closed it early.
  void videoFinished(HouseVideoPlayer* player, bool watchedToEnd);

 private:
  bool answerFor(std::int64_t frame);
  void closeOverlay();

  HouseVideoSettings settings_;
  AdSdkListener listener_;
  bool initialized_ = false;
  bool trackNetwork_ = false;
  std::int64_t requests_ = 0;
  std::int64_t lastAskedFrame_ = -1;
  bool lastAnswer_ = false;
  std::optional<bool> lastReported_;  // availability last reported to the listener
  engine::Ref<engine::GameObject> overlay_;
};

}  // namespace game
