/*
 * Plays a prefab overlay as a rewarded video and reports its course to one listener. After init, a
 * caller asks for availability and then shows; both go through the same per-frame answer, so they
 * agree within a frame. The overlay reference is the sole record of a video in progress: it is set
 * before playback starts and cleared before the closing events go out. The player calls back when
 * it ends, and that result decides whether a reward is reported.
 */
#include "game/services/house_video_sdk.h"

#include <cctype>
#include <charconv>

#include "engine/assets/asset_loader.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/time/time.h"
#include "game/services/house_video_player.h"

namespace game {

namespace {
constexpr const char* kPlacement = "DefaultRewardedVideo";

bool isAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  // The unsigned type matters: std::isxdigit is undefined for negative values, which a plain char
  // may hold for non-ASCII bytes.
  for (unsigned char c : key)
    if (!std::isxdigit(c)) return false;
  return true;
}

// The running engine's platform, or null.
engine::Platform* platform() {
  engine::World* world = engine::World::active();
  return world ? world->service<engine::Platform>() : nullptr;
}
}  // namespace

std::optional<AdsAvailability> AdsAvailability::parse(std::string_view text) {
  AdsAvailability a;
  if (text == "always") return a;
  if (text == "never") {
    a.kind = Kind::Never;
    return a;
  }
  if (text == "online") {
    a.kind = Kind::Online;
    return a;
  }
  constexpr std::string_view every = "every:";
  if (text.substr(0, every.size()) == every) {
    std::string_view n = text.substr(every.size());
    int value = 0;
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), value);
    // The number must use up the whole rest of the text: "every:3" gives 3, while "every:",
    // "every:3x" and "every:0" end in nullopt. The lower bound of 1 also keeps the modulo in
    // answerFor from dividing by zero.
    if (ec == std::errc() && end == n.data() + n.size() && value >= 1) {
      a.kind = Kind::Every;
      a.every = value;
      return a;
    }
  }
  return std::nullopt;
}

std::string AdsAvailability::text() const {
  switch (kind) {
    case Kind::Always: return "always";
    case Kind::Never: return "never";
    case Kind::Online: return "online";
    case Kind::Every: return "every:" + std::to_string(every);
  }
  // Reached only if kind holds a value outside the enum.
  return "always";
}

HouseVideoSdk::HouseVideoSdk(HouseVideoSettings settings) : settings_(std::move(settings)) {}

HouseVideoSdk::~HouseVideoSdk() {
  // The overlay belongs to the scene; it closes itself when nobody listens any more.
  if (HouseVideoPlayer* p = player()) p->detach();
}

void HouseVideoSdk::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  // Thrown before the flag is set, so a bad key on the first call leaves the provider
  // uninitialised.
  if (!isAppKey(appKey)) throw AdSdkError{"the application key is not 8 hexadecimal digits"};
  initialized_ = true;
  engine::log::info("ads: house videos ready (availability {}, {} $ an impression)", settings_.availability.text(),
                    settings_.revenuePerImpression);
}

void HouseVideoSdk::validateIntegration() {
  std::string file = engine::SceneLoader::templateFile(settings_.prefab);
  if (!engine::Assets::get().exists(file)) engine::log::error("ads: integration: the overlay {} is missing", file);
  else if (!initialized_) engine::log::warn("ads: integration: the provider is not initialised");
  else engine::log::info("ads: integration: house video {} s, overlay {}", settings_.videoSeconds, file);
}

bool HouseVideoSdk::answerFor(std::int64_t frame) {
  // A repeat within the frame must not advance requests_. With "every:3" the third request is
  // granted; if the show that follows the check counted as a fourth, it would be refused. The
  // starting value of -1 makes frame 0 count as new.
  if (frame == lastAskedFrame_) return lastAnswer_;
  lastAskedFrame_ = frame;
  ++requests_;
  const AdsAvailability& a = settings_.availability;
  switch (a.kind) {
    case AdsAvailability::Kind::Always: lastAnswer_ = true; break;
    case AdsAvailability::Kind::Never: lastAnswer_ = false; break;
    case AdsAvailability::Kind::Every: lastAnswer_ = requests_ % a.every == 0; break;
    case AdsAvailability::Kind::Online:
      // Without a running world or platform the network counts as unreachable.
      lastAnswer_ = platform() && platform()->internetReachability() != engine::NetworkReachability::NotReachable;
      break;
  }
  return lastAnswer_;
}

bool HouseVideoSdk::isRewardedVideoAvailable() {
  // Leaves before answerFor, so asking too early or during a video uses up no request and reports
  // no change.
  if (!initialized_ || showing()) return false;
  bool answer = answerFor(engine::Time::frameCount());
  // Empty at first, so the first answer is reported even when it is false. The new value is stored
  // before the call, so a handler that asks again in the same frame does not set off a second
  // report.
  if (lastReported_ != answer) {
    lastReported_ = answer;
    if (listener_.onRewardedVideoAvailabilityChanged) listener_.onRewardedVideoAvailabilityChanged(answer);
  }
  return answer;
}

bool HouseVideoSdk::showing() const { return static_cast<bool>(overlay_); }

HouseVideoPlayer* HouseVideoSdk::player() const {
  return overlay_ ? overlay_->getComponentInChildren<HouseVideoPlayer>(true) : nullptr;
}

// Each refusal is logged and passed to the listener as a show failure; nothing is returned to the
// caller. The checks run from cheapest state to prefab loading, and a request refused before
// answerFor is not counted.
void HouseVideoSdk::showRewardedVideo() {
  auto failed = [this](const std::string& why) {
    engine::log::error("ads: the house video cannot be shown: {}", why);
    if (listener_.onRewardedVideoShowFailed) listener_.onRewardedVideoShowFailed(why);
  };
  if (!initialized_) return failed("the provider is not initialised");
  if (showing()) return failed("a video is already playing");
  if (!answerFor(engine::Time::frameCount())) return failed("no video is available");
  if (!engine::World::active()) return failed("no engine");

  engine::World& world = *engine::World::active();
  engine::LoadResult r = engine::SceneLoader::instantiate(settings_.prefab, world, nullptr);
  if (!r.ok() || r.roots.empty()) return failed(r.notFound ? settings_.prefab + " not found" : r.error);
  engine::GameObject* root = r.roots.front();
  // Only the first root is tracked and later destroyed by closeOverlay, so extra roots have to go
  // now or they would stay in the world.
  for (std::size_t i = 1; i < r.roots.size(); ++i) world.destroy(r.roots[i]);
  HouseVideoPlayer* p = root->getComponentInChildren<HouseVideoPlayer>(true);
  if (!p) {
    world.destroy(root);
    return failed(settings_.prefab + " has no HouseVideoPlayer");
  }
  world.dontDestroyOnLoad(root);
  // Set before play and the listener calls, so showing() is already true when the handlers run.
  overlay_ = root;
  p->play(this, settings_.videoSeconds);

  if (listener_.onRewardedVideoOpened) listener_.onRewardedVideoOpened();
  if (listener_.onRewardedVideoStarted) listener_.onRewardedVideoStarted();
  if (listener_.onImpressionSucceeded) {
    ImpressionData data;
    // A negative setting leaves data.revenue as constructed. The listener gets a pointer to a
    // local, valid only during the call.
    if (settings_.revenuePerImpression >= 0) data.revenue = settings_.revenuePerImpression;
    listener_.onImpressionSucceeded(&data);
  }
}

void HouseVideoSdk::videoFinished(HouseVideoPlayer* p, bool watchedToEnd) {
  closeOverlay();
  // The overlay is gone before anyone hears of it, so a handler may ask for the next video.
  AdSdkListener l = listener_;
  // The order is ended, rewarded, closed; an early close sends closed alone. The calls go through
  // the copy, so a handler that installs a new listener does not alter the rest of this sequence.
  if (watchedToEnd) {
    if (l.onRewardedVideoEnded) l.onRewardedVideoEnded();
    if (l.onRewardedVideoRewarded) l.onRewardedVideoRewarded(kPlacement);
  }
  if (l.onRewardedVideoClosed) l.onRewardedVideoClosed();
}

void HouseVideoSdk::closeOverlay() {
  // The pointer is taken before the reference is cleared, since it is still needed for the
  // destroy; it is null if the overlay has already gone.
  engine::GameObject* root = overlay_.get();
  overlay_.reset();
  if (root && root->world()) root->world()->destroy(root);
}

// Holds or resumes the clip's clock; without an overlay there is nothing to do.
void HouseVideoSdk::onApplicationPause(bool paused) {
  if (HouseVideoPlayer* p = player()) p->setPaused(paused);
}

}  // namespace game
