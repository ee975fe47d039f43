#include "engine/app/engine.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <filesystem>

#include "engine/animation/animation_system.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_system.h"
#include "engine/core/frame_probe.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/art_prefetch.h"
#include "engine/platform/platform.h"
#include "engine/render/particle_system_manager.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/ui/loading_cover.h"
#include "engine/storage/prefs_store.h"
#include "engine/time/time.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Pictures are large (a background is 8 MB) and come and go with every level. glibc's allocator
// raises its mmap threshold after the first large free, and from then on serves pictures from
// the heap, whose freed pages stay resident between smaller live blocks: memory would grow from
// level to level. A fixed threshold keeps every picture in pages of its own, returned when freed.
void keepLargeBlocksApart() {
#if defined(__GLIBC__)
  static bool done = false;
  if (done) return;
  done = true;
  // (A sanitizer's allocator refuses it, and needs it not.)
  if (mallopt(M_MMAP_THRESHOLD, 256 * 1024) != 1) log::debug("memory: the allocator keeps its own mmap threshold");
#endif
}
}  // namespace

Engine::Engine(EngineConfig cfg) : cfg_(std::move(cfg)) {
  keepLargeBlocksApart();
  World::setActive(&world_);
  Time::reset();
  Random::seed(cfg_.seed);
  if (!cfg_.contentDir.empty()) Assets::get().setContentDir(cfg_.contentDir);
  Assets::get().clearCache();
  if (!cfg_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(cfg_.dataDir, ec);
    if (ec) log::error("cannot create data dir {}: {}", cfg_.dataDir, ec.message());
  }
  prefs_ = std::make_unique<PrefsStore>(cfg_.dataDir.empty() ? std::string(":memory:") : cfg_.dataDir + "/prefs.sqlite");
  platform_ = std::make_unique<Platform>(cfg_);
  renderer_ = std::make_unique<Renderer>(cfg_);
  input_ = std::make_unique<InputSystem>(*renderer_);
  audio_ = std::make_unique<AudioSystem>(cfg_.headless);
  tweens_ = std::make_unique<TweenSystem>();
  physics_ = std::make_unique<PhysicsWorld>();
  ui_ = std::make_unique<UiSystem>(world_);
  animation_ = std::make_unique<AnimationSystem>();
  particles_ = std::make_unique<ParticleSystemManager>();
  // What the world's objects reach through it.
  world_.provide<const EngineConfig>(&cfg_);
  // The engine itself, for the few calls about the run as a whole (quit, the quit-request handler).
  world_.provide(this);
  world_.provide(tweens_.get());
  world_.provide(physics_.get());
  world_.provide(renderer_.get());
  world_.provide(input_.get());
  world_.provide(audio_.get());
  world_.provide(prefs_.get());
  world_.provide(platform_.get());
  world_.provide(ui_.get());
  world_.provide(animation_.get());
  world_.provide(particles_.get());
  world_.setSceneSource([](const std::string& name, World& w) { return SceneLoader::loadScene(name, w).ok(); });
  lastTicks_ = SDL_GetPerformanceCounter();
}

Engine::~Engine() {
  // Objects first: their onDestroy may still talk to the subsystems.
  world_.clear();
  world_.scheduler().clear();
  world_.withdrawServices();
  tweens_.reset();
  particles_.reset();
  animation_.reset();
  ui_.reset();
  physics_.reset();
  audio_.reset();
  input_.reset();
  renderer_.reset();
  platform_.reset();
  prefs_.reset();
  ArtPrefetch::get().clear();
  Assets::get().clearCache();
  if (World::active() == &world_) World::setActive(nullptr);
}

void Engine::advanceClock() {
  auto& t = Time::state();
  float fps = static_cast<float>(std::max(1, t.targetFrameRate));
  float real;
  if (cfg_.headless) {
    real = 1.0f / fps;
  } else {
    // Hold the target frame rate, then measure the real frame time.
    std::uint64_t freq = SDL_GetPerformanceFrequency();
    double target = 1.0 / fps;
    double elapsed = double(SDL_GetPerformanceCounter() - lastTicks_) / double(freq);
    if (elapsed < target && !cfg_.hostPacesFrames) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
    std::uint64_t now = SDL_GetPerformanceCounter();
    real = static_cast<float>(double(now - lastTicks_) / double(freq));
    lastTicks_ = now;
    real = std::min(real, 0.1f);  // a stall (window drag, debugger) is not a leap in game time
  }
  if (t.frame == 0) real = cfg_.headless ? real : 1.0f / fps;
  t.realDelta = real;
  t.realTime += real;
  t.deltaTime = real * t.timeScale;
  t.time += t.deltaTime;
  t.frame += 1;
}

void Engine::collectSteppers() {
  scratch_.clear();
  world_.collectComponents(scratch_);
  // By update order, then (the sort is stable) in hierarchy order.
  auto order = [](const Component* c) { return c->componentType() ? c->componentType()->updateOrder() : 0; };
  auto before = [&](const Component* a, const Component* b) { return order(a) < order(b); };
  if (!std::is_sorted(scratch_.begin(), scratch_.end(), before))
    std::stable_sort(scratch_.begin(), scratch_.end(), before);
}

void Engine::runUpdates() {
  collectSteppers();
  // First start, for everything that has not started yet, before any per-frame step.
  for (Component* c : scratch_) {
    if (c->started_ || c->isPendingDestroy() || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
  }
  for (Component* c : scratch_) {
    if (!c->started_ || c->isPendingDestroy() || !c->isActiveAndEnabled()) continue;
    c->update();
  }
}

void Engine::runFixedSteps() {
  float fixed = Time::fixedDeltaTime();
  fixedAccumulator_ += Time::deltaTime();
  int steps = 0;
  while (fixedAccumulator_ + 1e-6 >= fixed && steps < 5) {
    fixedAccumulator_ -= fixed;
    ++steps;
    collectSteppers();
    for (Component* c : scratch_) {
      if (!c->started_ || c->isPendingDestroy() || !c->isActiveAndEnabled()) continue;
      c->fixedUpdate();
    }
    physics_->step(fixed);
  }
  if (steps == 5) fixedAccumulator_ = 0;
}

void Engine::waitForWorkers() {
  Scheduler& scheduler = world_.scheduler();
  if (scheduler.expectedResults() == 0) return;
  if (scheduler.waitForExpectedResults(kWorkerWaitCap)) return;
  // A worker that hangs (a remote server that never answers, past its own timeouts) must not
  // stall a test run for ever: go on, and say that this run may not repeat.
  log::warn("headless: {} worker result(s) still under way after {} s at frame {}; going on without them "
            "(this run may not repeat frame for frame)",
            scheduler.expectedResults(), kWorkerWaitCap.count() / 1000, Time::frameCount());
}

bool Engine::step() {
  if (quitRequested_) return false;
  advanceClock();  // a window sleeps here to hold the frame rate
  frameStart_ = std::chrono::steady_clock::now();  // the frame's work starts after that sleep

  // ---- main-thread tasks posted by worker threads ----
  // Headless frames take no real time, so a worker's result would land on whichever frame the
  // machine's load allowed: wait for every result under way first, and each run repeats exactly.
  if (cfg_.headless) waitForWorkers();
  {
    FrameProbe::Scope probe(FrameProbe::Posted);
    world_.scheduler().runPosted();
  }

  // ---- input (a script, when one plays, injects its pointer events first) ----
  if (frameHook_) frameHook_();
  input_->beginFrame();
  if (input_->takeQuitRequest()) {
    // The handler may load scenes or replace itself: call a copy.
    auto handler = quitRequestHandler_;
    if (!handler || !handler()) quitRequested_ = true;
  }
  if (auto background = input_->takeBackgroundChange()) setPaused(*background);
  for (SDL_Keycode key : input_->keysDown()) ui_->onKey(key);
  for (const std::string& text : input_->typedText()) ui_->onTextInput(text);
  {
    FrameProbe::Scope probe(FrameProbe::Ui);
    ui_->processPointer();
  }
  input_->uiDone();

  // ---- per-frame steps ----
  {
    FrameProbe::Scope probe(FrameProbe::Updates);
    runUpdates();
  }

  // ---- routines and delayed calls ----
  {
    FrameProbe::Scope probe(FrameProbe::Routines);
    world_.scheduler().tick();
  }

  // ---- tweens and animation ----
  {
    FrameProbe::Scope probe(FrameProbe::Tweens);
    tweens_->update();
    animation_->update();
  }

  // ---- fixed steps and physics ----
  {
    FrameProbe::Scope probe(FrameProbe::Physics);
    runFixedSteps();
  }

  // ---- end of frame ----
  {
    FrameProbe::Scope probe(FrameProbe::EndOfFrame);
    world_.endOfFrame();
  }
  particles_->update();
  platform_->update();
  // Pictures drawn ahead on workers go to SDL now, while the switch cover still hides them.
  {
    FrameProbe::Scope probe(FrameProbe::Pump);
    ArtPrefetch::get().pump();
  }

  // ---- render ----
  if (!cfg_.headless || cfg_.renderEveryFrame) render();
  return !quitRequested_;
}

void Engine::run(int frames) {
  for (int i = 0; frames < 0 || i < frames; ++i) {
    if (!step()) break;
  }
}

void Engine::quit() {
  if (quitDone_) return;
  quitDone_ = true;
  world_.broadcast([](Component& c) { c.onApplicationQuit(); });
}

void Engine::setPaused(bool paused) {
  paused_ = paused;
  world_.broadcast([paused](Component& c) { c.onApplicationPause(paused); });
}

void Engine::render() {
  // Under an opaque full-screen cover (the one between two levels) the world does not show.
  const bool covered = ui_->coversScreen(renderer_->device());
  const bool coverWentUp = covered && !wasCovered_;
  RenderContext::setCovered(covered);
  if (!covered) {
    FrameProbe::Scope probe(FrameProbe::DrawWorld);
    renderer_->drawWorld(world_);
  } else {
    SDL_SetRenderTarget(RenderContext::renderer(), nullptr);  // as drawWorld does: the frame, not a target
    // Nothing was left to ready under the cover: the frame under it is drawn ahead (into the frame,
    // which the cover then paints over), so that the first frame without the cover only copies it.
    // A scene's loading cover waits for it; the cover between two levels lifts when its time is up,
    // drawn ahead or not (the frame is then drawn whole, as it would be anyway).
    FrameProbe::Scope probe(FrameProbe::Warm);
    drewAhead_ = !coverWentUp && idleUnderCover_ && ArtPrefetch::get().pending() == 0 &&
                 renderer_->drawAheadUnderCover(world_, [this] { ui_->renderUnderCover(renderer_->device()); },
                                                frameStart_ + kWarmUntil);
  }
  {
    FrameProbe::Scope probe(FrameProbe::DrawUi);
    ui_->render(renderer_->device());
  }
  {
    FrameProbe::Scope probe(FrameProbe::Finish);
    renderer_->finishFrame(covered);
  }
  if (covered && !coverWentUp) {
    // The frames under the cover cost a fill: what lies under it is made ready meanwhile (text
    // pictures, pictures at their screen size, SDL textures, baked tints), one thing a frame at
    // least (unless the frame sent pictures to SDL) and more while the frame is short, so that
    // the first frame without the cover only draws. The frame that put the cover up (it built the
    // level) rests.
    FrameProbe::Scope probe(FrameProbe::Warm);
    const auto until = frameStart_ + kWarmUntil;
    const bool worked = renderer_->warmWorld(world_, until, ArtPrefetch::get().sentThisFrame());
    ui_->warmUnderCover(renderer_->device(), until, worked || drewAhead_);
    // Idle: nothing but the drawing ahead was done, which goes on next frame, band after band (the
    // warm step after a band may not get to look at everything: it did last frame and found nothing).
    const UiSystem::WarmReport& warm = ui_->lastWarm();
    idleUnderCover_ = !worked && !warm.readied && (!warm.stopped || drewAhead_);
    // (With nothing else left, the next covered frame draws ahead: the cover waits for it too.)
    if (drewAhead_ || (idleUnderCover_ && !renderer_->underCoverReady() && ArtPrefetch::get().pending() == 0 &&
                       LoadingCover::anyHolding(world_)))
      ui_->noteWarmWork();
  } else {
    idleUnderCover_ = false;
  }
  RenderContext::setCovered(false);
  wasCovered_ = covered;
}

bool Engine::saveScreenshot(const std::string& path) {
  render();
  return renderer_->savePng(path);
}

}  // namespace engine
