// The engine: owns every system and runs the frame loop.
//
// Layers. The engine's folders only point down; a folder includes its own files and the layers
// below it, never one above (tools/engine_layers.py checks it, and that no engine file sees the
// game):
//   core      math, log, random, the config an engine starts with, device profiles
//   time      the game clock (Time) and routines as coroutines (Routine)
//   object    objects, components, the World (scenes, the Scheduler of routines and delayed
//             calls, the systems by type) and the type stamp of a component
//   assets    the content folder, the component registry, scene and template loading
//   systems   render, ui, physics, audio, tween, animation, input, storage, platform: each uses
//             the layers above and, where it must, a system listed before it in this order:
//             input uses render; ui uses input, render and platform; tween and animation use
//             render and ui
//   app       this Engine, the command line and pointer scripts
// A component reaches its world's systems through its object (world().service<PrefsStore>(),
// world().scheduler()); the few static entry points with no object at hand (Input, Prefs,
// Physics2D, AudioListener, Singleton::Instance) use World::active(), the running engine's world.
//
// One Engine runs at a time; it provides its systems to its World. Per frame, in this order:
//   clock → main-thread tasks → frame hook (scripts) → input → keys and text to the interface →
//   UI pointer events → per-frame steps (start first) → routines and delayed calls → tweens and
//   animators → fixed steps and physics (contacts) → end-of-frame destruction → particles →
//   render (the world, then the interface over it).
// Each step phase (start, update, fixed update) visits components by their type's update order
// (ComponentRegistry's order(n), 0 unless registered otherwise), lowest first, and within one
// order in hierarchy order (the current scene, then the persistent one, each depth first).
// Headless runs advance a virtual clock by exactly 1/targetFrameRate a frame, so a test that steps
// frames gets the same result every time.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_config.h"
#include "engine/object/world.h"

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

class Engine {
 public:
  explicit Engine(EngineConfig cfg);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs one frame. Returns false once quit was requested (window closed, requestQuit).
  bool step();
  // Runs frames until quit (frames < 0) or `frames` frames have run.
  void run(int frames = -1);
  // The quit path: onApplicationQuit to every component, then shut the scenes down.
  void quit();
  void requestQuit() { quitRequested_ = true; }
  // Who answers the window's close button: a handler that returns true has taken the request
  // (for example by asking the player first) and the game goes on; without one, or when it
  // returns false, the engine quits. An empty function removes the handler.
  void setQuitRequestHandler(std::function<bool()> handler) { quitRequestHandler_ = std::move(handler); }
  bool quitRequested() const { return quitRequested_; }
  // Pause and resume as a phone would (app sent to background): onApplicationPause(true/false).
  // The window calls it when it is minimised, hidden or loses focus, and when it comes back.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  // Draws the frame now: the world, then the interface over it; shows it in the window, if any.
  void render();
  // Renders the current frame now (headless or window) and writes it as PNG.
  bool saveScreenshot(const std::string& path);

  // Runs fn on the main thread at the start of the next frame. Safe from any thread.
  void postToMainThread(std::function<void()> fn) { world_.scheduler().post(std::move(fn)); }

  World& world() { return world_; }
  Scheduler& scheduler() { return world_.scheduler(); }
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
  // How long a headless frame waits for a worker's result before it goes on without it.
  static constexpr std::chrono::milliseconds kWorkerWaitCap{30000};
  // How far into a frame under the switch cover it goes on readying what lies under it.
  static constexpr std::chrono::microseconds kWarmUntil{3000};
  std::chrono::steady_clock::time_point frameStart_{};
  bool wasCovered_ = false;  // the last render was under a full-screen cover
  bool idleUnderCover_ = false;  // the last covered frame's warm step found nothing to ready
  bool drewAhead_ = false;       // this covered frame drew ahead what lies under the cover
  void advanceClock();
  void waitForWorkers();
  void runUpdates();
  void runFixedSteps();
  void collectSteppers();  // the components of this frame's steps, in update order

  EngineConfig cfg_;
  World world_;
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
  std::function<bool()> quitRequestHandler_;
  bool paused_ = false;
  std::vector<Component*> scratch_;
  double fixedAccumulator_ = 0;
  std::uint64_t lastTicks_ = 0;
  bool quitRequested_ = false;
  bool quitDone_ = false;
};

}  // namespace engine
