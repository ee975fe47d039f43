// What an engine is started with: window or headless, where data and content live, the screen it
// shows, and who it runs for. The game fills it in (app/main.cpp); every layer may read it.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/device_profile.h"

namespace engine {

struct EngineConfig {
  bool headless = true;           // no window; virtual clock
  bool renderEveryFrame = false;  // headless: draw each frame (else only when a frame is captured)
  std::string dataDir;            // saved data; created when missing (empty: kept in memory)
  std::string contentDir;         // content root (scenes, art, audio, fonts)
  std::uint64_t seed = 1;
  DeviceProfile device = DeviceProfile::byName("phone");
  bool quietLog = false;
  // Who the engine runs for: the window's title, the folder of saved data under the user's data
  // dir (defaultDataDir), the application id (store links) and version. The engine knows no game
  // by name; the game hands these over.
  std::string title = "Game";
  std::string dataDirName = "game";
  std::string appId = "app";
  std::string appVersion = "0";
  bool showFps = false;           // the game shows its frame-rate label (--fps)
  bool hostPacesFrames = false;   // window: the host (a browser's frame loop) paces frames; no sleep
};

}  // namespace engine
