// The engine: owns every subsystem and runs the frame loop.
//
// One Engine exists at a time (Engine::get()). Per frame, in this order:
//   clock → main-thread tasks → frame hook (scripts) → input → UI pointer events → per-frame steps (start first) →
//   routines and delayed calls → tweens and animators → fixed steps and physics (contacts) →
//   end-of-frame destruction → particles → render.
// Headless runs advance a virtual clock by exactly 1/targetFrameRate a frame, so a test that steps
// frames gets the same result every time.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/device_profile.h"
#include "engine/object/world.h"
#include "engine/time/scheduler.h"

namespace engine {

class TweenSystem;
class PhysicsWorld;
class Renderer;
class InputSystem;
class AudioSystem;
class PrefsStore;
class Platform;
class UiSystem;
class AnimationSystem;
class ParticleSystemManager;

struct EngineConfig {
  bool headless = true;       // no window; virtual clock
  bool renderEveryFrame = false;  // headless: draw each frame (else only when a frame is captured)
  std::string dataDir;        // saved data; created when missing
  std::string contentDir;     // content root (scenes, art, audio, fonts)
  std::uint64_t seed = 1;
  DeviceProfile device = DeviceProfile::byName("phone");
  bool quietLog = false;
  // Who the engine runs for: the window's title, the application id (store links) and version.
  // The game hands them over; the engine knows no game by name.
  std::string title = "Game";
  std::string dataDirName = "game";  // the folder of saved data under the user's data dir (defaultDataDir)
  std::string appId = "app";
  std::string appVersion = "0";
};

class Engine {
 public:
  explicit Engine(EngineConfig cfg);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& get() { return *current_; }
  static bool has() { return current_ != nullptr; }

  // Runs one frame. Returns false once quit was requested (window closed, requestQuit).
  bool step();
  // Runs frames until quit (frames < 0) or `frames` frames have run.
  void run(int frames = -1);
  // The quit path: onApplicationQuit to every component, then shut the scenes down.
  void quit();
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Pause and resume as a phone would (app sent to background): onApplicationPause(true/false).
  void setPaused(bool paused);

  // Renders the current frame now (headless or window) and writes it as PNG.
  bool saveScreenshot(const std::string& path);

  // Runs fn on the main thread at the start of the next frame. Safe from any thread.
  void postToMainThread(std::function<void()> fn);

  World& world() { return world_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenSystem& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  Renderer& renderer() { return *renderer_; }
  InputSystem& input() { return *input_; }
  AudioSystem& audio() { return *audio_; }
  PrefsStore& prefs() { return *prefs_; }
  Platform& platform() { return *platform_; }
  UiSystem& ui() { return *ui_; }
  AnimationSystem& animation() { return *animation_; }
  ParticleSystemManager& particles() { return *particles_; }
  const EngineConfig& config() const { return cfg_; }

  // Per-frame hook run right before input is read (the script player injects its events there).
  void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

 private:
  void advanceClock();
  void runUpdates();
  void runFixedSteps();

  static inline Engine* current_ = nullptr;
  EngineConfig cfg_;
  World world_;
  Scheduler scheduler_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<ParticleSystemManager> particles_;
  std::function<void()> frameHook_;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<Component*> scratch_;
  double fixedAccumulator_ = 0;
  std::uint64_t lastTicks_ = 0;
  bool quitRequested_ = false;
  bool quitDone_ = false;
};

}  // namespace engine
