// The phone services the game asks of its device, as the desktop provides them:
// vibration, toast messages, links, the install id, app version, reachability, screen and sleep.
//
// One Platform per Engine (world.service<Platform>()); update() runs once a frame. Headless runs
// never touch hardware or launch programs: they log and count instead, so tests can check the calls.
// Main thread only.
#pragma once
#include <optional>
#include <string>

#include "engine/core/device_profile.h"
#include "engine/core/math.h"
#include "engine/platform/haptics.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/toast.h"
#include "engine/platform/url_opener.h"

namespace engine {

struct EngineConfig;

class Platform {
 public:
  explicit Platform(const EngineConfig& cfg);  // opens nothing yet; devices are opened on first use
  void update();  // once a frame: expires the toast, applies a never-sleep request once video is up

  // ---- vibration ----
  void vibrate(int milliseconds);  // rumble, or a log line "vibrate N ms" without a device
  int vibrationCount() const { return haptics_.count(); }  // vibrate calls so far

  // ---- toast ----
  void showToast(const std::string& text);  // shown for about 2 s of real time; logged
  std::string toastText() const { return toast_.text(); }  // the message shown now, or empty

  // ---- links ----
  // Opens an http://, https:// or market:// link with the system (SDL_OpenURL, never a shell).
  // Anything else is refused (logged) and returns false; headless runs log accepted links only.
  bool openURL(const std::string& url) { return urls_.open(url); }
  const std::string& lastOpenedURL() const { return urls_.lastOpened(); }

  // ---- identity ----
  // The install id (a random UUID kept in <data dir>/install_id, made on the first call).
  std::string deviceUniqueIdentifier();
  const std::string& dataDir() const { return dataDir_; }  // where saved data lives (empty: none)
  const std::string& appVersion() const { return appVersion_; }    // as the game set it in EngineConfig
  const std::string& appIdentifier() const { return appId_; }      // as the game set it in EngineConfig

  // ---- network ----
  // PI_NETWORK ("none", "lan", "carrier") when set, else whether a network interface is up.
  NetworkReachability internetReachability() const { return detectNetworkReachability(); }

  // ---- screen ----
  IntRect safeArea() const { return device_.safeArea; }  // pixels, origin at the bottom-left
  // A new safe area, as a phone reports after a rotation or a cut-out change (tests use it too).
  void setSafeArea(IntRect r) { device_.safeArea = r; }
  int screenWidth() const { return device_.width; }      // pixels
  int screenHeight() const { return device_.height; }
  // Keeps the screen awake (SDL_DisableScreenSaver) or lets it sleep again. Before the video
  // subsystem is up the wish is remembered and applied by update() once it is.
  void setNeverSleep(bool never);
  bool neverSleep() const { return neverSleep_; }

 private:
  void applyNeverSleep();

  std::string dataDir_;
  std::string appId_;
  std::string appVersion_;
  DeviceProfile device_;
  Haptics haptics_;
  Toast toast_;
  UrlOpener urls_;
  std::string installId_;
  bool neverSleep_ = false;
  std::optional<bool> appliedNeverSleep_;  // what SDL was told last; unset until a request
  bool sleepRequested_ = false;
};

}  // namespace engine
