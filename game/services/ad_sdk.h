// The ad provider the game shows rewarded videos through: initialisation with the application
// key, availability, display, pause forwarding, and the events it reports back.
//
// Every call comes from the main thread, and a provider delivers every event on the main thread
// (between frames or from inside a call, never from a worker). The listener's handlers may be
// empty; an empty handler means the event is not subscribed.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

// What a provider reports for one impression; `revenue` in US dollars, when it knows it.
struct ImpressionData {
  std::optional<double> revenue;
};

struct AdSdkListener {
  std::function<void()> onRewardedVideoOpened;
  std::function<void()> onRewardedVideoStarted;
  std::function<void()> onRewardedVideoEnded;
  std::function<void(bool available)> onRewardedVideoAvailabilityChanged;
  std::function<void(const std::string& placement)> onRewardedVideoRewarded;  // watched to the reward
  std::function<void()> onRewardedVideoClosed;
  std::function<void(const std::string& error)> onRewardedVideoShowFailed;
  // Null data: the provider had nothing to say about the impression.
  std::function<void(const ImpressionData* data)> onImpressionSucceeded;
};

// Thrown by init() when the provider refuses to start (a bad key, say). The caller logs it and
// goes on; a provider that threw still delivers events to a listener set afterwards.
struct AdSdkError {
  std::string message;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // Starts the provider with the application key and the ad units it serves ("rewardedvideo").
  virtual void init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
  // Lets the provider follow the network state (availability may change with it).
  virtual void shouldTrackNetworkState(bool track) = 0;
  // The provider's self-check of its integration: logs what it finds.
  virtual void validateIntegration() = 0;
  // Replaces the event handlers.
  virtual void setListener(AdSdkListener listener) = 0;

  // True when a rewarded video can be shown now.
  virtual bool isRewardedVideoAvailable() = 0;
  // Shows a rewarded video; its outcome comes back as events (opened ... rewarded, closed, or
  // show failed).
  virtual void showRewardedVideo() = 0;
  // The app went to the background (true) or came back (false).
  virtual void onApplicationPause(bool paused) = 0;
};

}  // namespace game
