// Whole frames of real scenes, headless at 1080 x 1920: update only, and update plus render.
// The reference is the 20 ms a frame has at 50 fps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/app/engine.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs_store.h"
#include "game/game_components.h"
#include "game/levels/draw_line.h"

namespace {

std::unique_ptr<engine::Engine> startScene(const std::string& scene, bool render, int level = 0) {
  engine::log::init("", true);
  game::registerAllComponents();
  engine::EngineConfig cfg;
  cfg.contentDir = PI_SOURCE_CONTENT_DIR;
  cfg.renderEveryFrame = render;
  cfg.quietLog = true;
  auto eng = std::make_unique<engine::Engine>(cfg);
  if (level > 0) eng->prefs().setInt("CurrentLevel", level);
  eng->world().loadScene(scene);
  for (int i = 0; i < 150; ++i) eng->step();  // past the boot splash into the play scene
  return eng;
}

void frames(benchmark::State& state, const std::string& scene, bool render, int level) {
  auto eng = startScene(scene, render, level);
  float t = 0;
  int frame = 0;
  for (auto _ : state) {
    // The pointer sweeps over the play field in strokes of two seconds, like a player drawing or
    // steering, so the mode's input works every frame.
    t += 0.02f;
    engine::Vec2 p{540 + 300 * std::sin(t), 960 + 400 * std::cos(t * 0.7f)};
    int phase = frame++ % 100;
    if (phase == 0) eng->input().injectPress(p);
    else if (phase == 99) eng->input().injectRelease();
    else eng->input().injectMove(p);
    eng->step();
  }
  state.counters["fps_budget_ms"] = 20;
}

void BM_DemoFrameUpdate(benchmark::State& s) { frames(s, "Demo", false, 0); }
void BM_DemoFrameUpdateRender(benchmark::State& s) { frames(s, "Demo", true, 0); }
// One level of each mode (the main sequence's first of each), update and render.
void BM_DrawLevelFrame(benchmark::State& s) { frames(s, "Boot", true, 4); }
void BM_DragLevelFrame(benchmark::State& s) { frames(s, "Boot", true, 3); }
void BM_SearchLevelFrame(benchmark::State& s) { frames(s, "Boot", true, 5); }
void BM_DeleteLevelFrame(benchmark::State& s) { frames(s, "Boot", true, 6); }
void BM_XrayLevelFrame(benchmark::State& s) { frames(s, "Boot", true, 8); }
void BM_DrawLevelFrameUpdateOnly(benchmark::State& s) { frames(s, "Boot", false, 4); }

}  // namespace

BENCHMARK(BM_DemoFrameUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFrameUpdateRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragLevelFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLevelFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteLevelFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XrayLevelFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLevelFrameUpdateOnly)->Unit(benchmark::kMillisecond);

namespace {

// A finger circling over the play field, one step a call: a circle of 150 px at 25 px a frame, so
// the smoothed tip of a drawn line moves past its 0.1-unit step every frame.
struct CirclingFinger {
  float angle = 0;
  engine::Vec2 operator()() {
    angle += 25.0f / 150.0f;
    return engine::Vec2{540 + 150 * std::cos(angle), 700 + 150 * std::sin(angle)};
  }
};

// The update of a Draw frame (no drawing, or drawn too) while the line grows: the finger circles over the play
// field so that every frame adds a point, and the frames timed are those after the line has
// reached `points` points. Each new point must cost the same, however long the line.
void drawLineGrowing(benchmark::State& state, bool render) {
  const int points = static_cast<int>(state.range(0));
  auto eng = startScene("Boot", render, 4);
  CirclingFinger finger;
  eng->input().injectPress(finger());
  eng->step();
  auto* line = game::DrawLine::Instance();
  for (int i = 0; i < 4 * points && line && static_cast<int>(line->fingerPositions.size()) < points; ++i) {
    eng->input().injectMove(finger());
    eng->step();
  }
  size_t before = line ? line->fingerPositions.size() : 0;
  for (auto _ : state) {
    eng->input().injectMove(finger());
    eng->step();
  }
  size_t after = line ? line->fingerPositions.size() : 0;
  eng->input().injectRelease();
  eng->step();
  state.counters["points_before"] = static_cast<double>(before);
  state.counters["points_added"] = static_cast<double>(after - before);
  if (!render) state.counters["goal_ms"] = 0.1;
}

void BM_DrawLineGrowingUpdate(benchmark::State& s) { drawLineGrowing(s, false); }
// The same frames drawn too: the line's mesh only gains the new segment's triangles.
void BM_DrawLineGrowingFrame(benchmark::State& s) { drawLineGrowing(s, true); }

}  // namespace

BENCHMARK(BM_DrawLineGrowingUpdate)->Arg(10)->Arg(1000)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLineGrowingFrame)->Arg(10)->Arg(1000)->Iterations(200)->Unit(benchmark::kMillisecond);

namespace {
// The frame that starts a new stroke after a long one: the old line's thousand points give way.
void BM_DrawLineNewStrokeAfterALongOne(benchmark::State& state) {
  const size_t points = static_cast<size_t>(state.range(0));
  auto eng = startScene("Boot", false, 4);
  CirclingFinger finger;
  auto* line = game::DrawLine::Instance();
  for (auto _ : state) {
    state.PauseTiming();
    eng->input().injectPress(finger());
    eng->step();
    for (int i = 0; i < 4000 && line && line->fingerPositions.size() < points; ++i) {
      eng->input().injectMove(finger());
      eng->step();
    }
    eng->input().injectRelease();
    eng->step();
    eng->step();
    eng->input().injectPress(finger());
    state.ResumeTiming();
    eng->step();
    state.PauseTiming();
    eng->input().injectRelease();
    eng->step();
    state.ResumeTiming();
  }
}
}  // namespace

BENCHMARK(BM_DrawLineNewStrokeAfterALongOne)->Arg(10)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);
