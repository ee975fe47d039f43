// A video provider a test drives by hand: it shows nothing and reports what the test tells it to.
// Install it with AdsManager::useSdk before the Boot scene runs; reset with useSdk(nullptr).
#pragma once
#include <string>
#include <vector>

#include "game/services/ad_sdk.h"

namespace testing_support {

class FakeAdSdk final : public game::AdSdk {
 public:
  bool available = true;
  int shown = 0;
  game::AdSdkListener l;

  void init(const std::string&, const std::vector<std::string>&) override {}
  void shouldTrackNetworkState(bool) override {}
  void validateIntegration() override {}
  void setListener(game::AdSdkListener listener) override { l = std::move(listener); }
  bool isRewardedVideoAvailable() override { return available; }
  void showRewardedVideo() override { ++shown; }
  void onApplicationPause(bool) override {}

  void reward() { if (l.onRewardedVideoRewarded) l.onRewardedVideoRewarded("DefaultRewardedVideo"); }
  void close() { if (l.onRewardedVideoClosed) l.onRewardedVideoClosed(); }
};

}  // namespace testing_support
