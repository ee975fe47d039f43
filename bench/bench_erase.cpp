// One erase step of a Delete level's picture, inside drawn frames: a 1024 × 1024 opaque picture
// shown on the phone's screen (so it is drawn through its screen-size shown copy), brush radius
// 40 pixels, a continuous wavy stroke advancing `step` pixels a frame (the argument). Each
// iteration is one frame: the erase step (the brush and the upload of its changed rectangle,
// timed on the thread's CPU clock), then the frame drawn, which brings the shown copy up to date and draws it (timed apart,
// as the frame_us counter). References measured in the same run:
//   - memcpy of exactly the bytes of the same steps' changed rectangles, row by row, from the
//     working pixels into a 1024 × 1024 buffer (what an upload of those rectangles has to move at
//     least), under the step's own conditions: the same stroke, each copy right after the same
//     drawn frame, on the same clock (and, for the record, the same copies in a tight loop, warm);
//   - the same step followed by an upload of the whole texture, as a step that sends every pixel
//     each frame would do;
//   - for the record, the upload alone of the same rectangles (the part that is not the brush),
//     and the same frames drawn with no erase step (what the frame costs when nothing is erased).
// The target: an erase step within 3× the memcpy of its changed bytes. The stroke's speed is the
// argument: 4 to 32 texture pixels a frame covers a slow rub to a quick swipe at 50 frames/s.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/bench_engine.h"
#include "engine/app/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/resample.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "game/game_components.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/eraser.h"
#include "game/levels/object_eraser.h"

namespace {

using namespace engine;

constexpr int kSide = 1024;
constexpr int kRadius = 40;

// The stroke: bands 120 pixels apart (wider than the brush, so every step meets fresh pixels),
// each crossed left to right along a gentle wave. A band starts a new segment.
struct StrokePoint {
  Vec2 px;
  bool begins;
};

std::vector<StrokePoint> strokePoints(int step) {
  std::vector<StrokePoint> out;
  for (int base = 60; base < kSide - 40; base += 120) {
    bool first = true;
    for (int x = -30; x <= kSide + 30; x += step) {
      out.push_back({{x + 0.5f, base + 18.0f * std::sin(x / 60.0f) + 0.5f}, first});
      first = false;
    }
  }
  return out;
}

// One erasable picture, set up and with its SDL texture made, in the engine the benchmarks share.
class ErasableScene {
 public:
  ErasableScene() {
    game::registerAllComponents();
    World& world = sharedEngine().world();
    root_ = world.createObject("bench erase");
    auto* gpm = world.createObject("GamePlay", root_)->addComponent<game::GamePlayManager>();
    gpm->setEnabled(false);  // only its mode is read: not Delete, so the eraser's own step is idle
    world.createObject("Eraser", root_)->addComponent<game::Eraser>();
    GameObject* go = world.createObject("picture", root_);
    go->addComponent<SpriteRenderer>()->setSprite(
        Sprite::create(std::make_shared<Texture2D>(kSide, kSide, Color{0.8f, 0.5f, 0.3f, 1})));
    go->addComponent<BoxCollider2D>()->setSize({kSide / 100.0f, kSide / 100.0f});
    picture_ = go->addComponent<game::ObjectEraser>();
    picture_->_isAccept = true;
    sharedEngine().step();  // start: the private copy is made
    picture_->m_Texture->sdlTexture();
  }
  ~ErasableScene() {
    sharedEngine().world().destroy(root_);
    sharedEngine().world().endOfFrame();
  }
  game::ObjectEraser& picture() { return *picture_; }
  Vec2 world(Vec2 px) const { return {-kSide / 200.0f + px.x / 100.0f, -kSide / 200.0f + px.y / 100.0f}; }
  // Moves `i` to the stroke's next point to erase to, frame by frame: at the end of a pass the
  // picture is restored and drawn and the pass starts again (returns true then); a new band's
  // first point is only recorded.
  bool nextPoint(const std::vector<StrokePoint>& pts, size_t& i) {
    bool restarted = false;
    if (++i == pts.size()) {
      picture_->BackDefault();
      picture_->UpdateLastPos(world(pts[0].px));
      sharedEngine().render();
      sharedEngine().render();
      i = 1;
      restarted = true;
    }
    if (pts[i].begins) picture_->UpdateLastPos(world(pts[i++].px));
    return restarted;
  }

 private:
  GameObject* root_ = nullptr;
  game::ObjectEraser* picture_ = nullptr;
};

// The changed rectangles of one pass over the stroke, from a whole picture.
std::vector<IntRect> changedRects(int step) {
  ErasableScene s;
  auto pts = strokePoints(step);
  std::vector<IntRect> rects;
  s.picture().UpdateLastPos(s.world(pts[0].px));
  for (size_t i = 1; i < pts.size(); ++i) {
    if (pts[i].begins) {
      s.picture().UpdateLastPos(s.world(pts[i].px));
      continue;
    }
    s.picture().UpdateTexture(s.world(pts[i].px), kRadius);
    rects.push_back(s.picture().lastChangedRect());
  }
  return rects;
}

// Steps through the stroke, one frame per iteration: the erase step (timed), then the frame drawn
// (timed apart). The picture is restored (untimed) after each pass. `fullUpload` adds an upload of
// the whole texture to every step.
// The step is timed on this thread's CPU clock: on a loaded machine a few microseconds of wall
// time are mostly someone else's (compare with the CPU column of the memcpy reference).
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// Reading that clock is a system call of a few hundred nanoseconds, a good part of a step: what
// an empty interval measures (the median of many) is taken off every timed interval, the step's
// and the reference's alike.
double clockCost() {
  static const double cost = [] {
    std::vector<double> d(2001);
    for (double& v : d) {
      double t0 = threadSeconds();
      v = threadSeconds() - t0;
    }
    std::nth_element(d.begin(), d.begin() + d.size() / 2, d.end());
    return d[d.size() / 2];
  }();
  return cost;
}
double timedSpan(double t0, double t1) { return std::max(0.0, t1 - t0 - clockCost()); }

void runStroke(benchmark::State& state, bool fullUpload) {
  const int step = static_cast<int>(state.range(0));
  ErasableScene s;
  game::ObjectEraser& oe = s.picture();
  const auto pts = strokePoints(step);
  size_t i = 0;
  oe.UpdateLastPos(s.world(pts[0].px));
  sharedEngine().render();
  int64_t bytes = 0;
  double frameSeconds = 0;
  for (auto _ : state) {
    s.nextPoint(pts, i);
    double t0 = threadSeconds();
    oe.UpdateTexture(s.world(pts[i].px), kRadius);
    if (fullUpload) oe.m_Texture->apply();
    double t1 = threadSeconds();
    sharedEngine().render();
    double t2 = threadSeconds();
    state.SetIterationTime(timedSpan(t0, t1));
    frameSeconds += t2 - t1;
    IntRect r = oe.lastChangedRect();
    bytes += int64_t(r.w) * r.h * 4;
  }
  state.SetBytesProcessed(bytes);
  state.counters["changed_px"] = benchmark::Counter(double(bytes / 4), benchmark::Counter::kAvgIterations);
  state.counters["clock_ns"] = clockCost() * 1e9;
  state.counters["frame_us"] = benchmark::Counter(frameSeconds * 1e6, benchmark::Counter::kAvgIterations);
}

void BM_EraseStep(benchmark::State& state) { runStroke(state, false); }
// A fixed number of frames: the drawn frames between the timed steps cost far more than the steps.
BENCHMARK(BM_EraseStep)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->UseManualTime()->Iterations(3000);

void BM_EraseStepWholeUpload(benchmark::State& state) { runStroke(state, true); }
BENCHMARK(BM_EraseStepWholeUpload)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->UseManualTime()->Iterations(3000);

// Reference: memcpy of exactly the bytes of the same steps' changed rectangles, row by row,
// from the picture's working pixels into a picture-sized buffer, measured as the step is: the
// same stroke erased and drawn frame by frame, each copy made right after the drawn frame and
// before the step that changes those bytes, timed on the thread's CPU clock. So the copy finds
// the bytes where the step finds them (whatever the frame left in the CPU's caches).
void BM_MemcpyChangedRects(benchmark::State& state) {
  const int step = static_cast<int>(state.range(0));
  const auto rects = changedRects(step);
  ErasableScene s;
  game::ObjectEraser& oe = s.picture();
  const auto pts = strokePoints(step);
  std::vector<std::uint32_t> dst(size_t(kSide) * kSide);
  size_t i = 0, k = 0;
  oe.UpdateLastPos(s.world(pts[0].px));
  sharedEngine().render();
  int64_t bytes = 0;
  for (auto _ : state) {
    if (s.nextPoint(pts, i)) k = 0;
    const IntRect& r = rects[k++];
    double t0 = threadSeconds();
    for (int y = r.y; y < r.y + r.h; ++y) {
      size_t at = size_t(y) * kSide + r.x;
      std::memcpy(dst.data() + at, oe.m_Colors.data() + at, size_t(r.w) * 4);
    }
    benchmark::ClobberMemory();
    double t1 = threadSeconds();
    state.SetIterationTime(timedSpan(t0, t1));
    bytes += int64_t(r.w) * r.h * 4;
    oe.UpdateTexture(s.world(pts[i].px), kRadius);
    sharedEngine().render();
  }
  benchmark::DoNotOptimize(dst.data());
  state.SetBytesProcessed(bytes);
  state.counters["changed_px"] = benchmark::Counter(double(bytes / 4), benchmark::Counter::kAvgIterations);
  state.counters["clock_ns"] = clockCost() * 1e9;
}
BENCHMARK(BM_MemcpyChangedRects)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->UseManualTime()->Iterations(3000);

// For the record: the same copies in a tight loop, with nothing drawn between them (the bytes stay
// in the CPU's caches: a floor no real frame sees).
void BM_MemcpyChangedRectsWarm(benchmark::State& state) {
  const auto rects = changedRects(static_cast<int>(state.range(0)));
  std::vector<std::uint32_t> src(size_t(kSide) * kSide, 0xff336699u), dst(src.size());
  size_t i = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    const IntRect& r = rects[i];
    if (++i == rects.size()) i = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      size_t at = size_t(y) * kSide + r.x;
      std::memcpy(dst.data() + at, src.data() + at, size_t(r.w) * 4);
    }
    benchmark::ClobberMemory();
    bytes += int64_t(r.w) * r.h * 4;
  }
  benchmark::DoNotOptimize(dst.data());
  state.SetBytesProcessed(bytes);
  state.counters["changed_px"] = benchmark::Counter(double(bytes / 4), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MemcpyChangedRectsWarm)->Arg(4)->Arg(8)->Arg(16)->Arg(32);

// For the record: the upload alone of the same rectangles, through the texture (the part of an
// erase step that is not the brush).
void BM_UploadChangedRects(benchmark::State& state) {
  const auto rects = changedRects(static_cast<int>(state.range(0)));
  ErasableScene s;
  Texture2D& tex = *s.picture().m_Texture;
  tex.pixels()[0] = 0;  // not opaque, as after any erase: no opacity scan on upload
  tex.apply();
  size_t i = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    const IntRect& r = rects[i];
    if (++i == rects.size()) i = 0;
    tex.applyRect(r);
    bytes += int64_t(r.w) * r.h * 4;
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_UploadChangedRects)->Arg(4)->Arg(8)->Arg(16)->Arg(32);

// For the record: the shown copy's share of an erase frame: the region of a 1024 px picture's
// 983 px copy (96 px a unit on the phone against 100) that a step of `step` px changes, resampled.
void BM_ShownCopyRegion(benchmark::State& state) {
  const auto rects = changedRects(static_cast<int>(state.range(0)));
  Texture2D src(kSide, kSide, Color{0.8f, 0.5f, 0.3f, 1});
  for (int y = 0; y < kSide; y += 3) src.pixels()[size_t(y) * kSide + y] = 0;  // some see-through pixels
  const int side = kSide * 96 / 100;
  Texture2D copy(side, side);
  size_t i = 0;
  int64_t px = 0;
  for (auto _ : state) {
    const IntRect& r = rects[i];
    if (++i == rects.size()) i = 0;
    IntRect region = resampledRegion({0, 0, kSide, kSide}, side, side, r);
    resampleArea(src, {0, 0, kSide, kSide}, copy, region);
    px += int64_t(region.w) * region.h;
  }
  benchmark::DoNotOptimize(copy.pixels());
  state.counters["copy_px"] = benchmark::Counter(double(px), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShownCopyRegion)->Arg(4)->Arg(32);

// For the record: the frame of the finger's lift after a whole pass of the stroke (nine bands
// across the picture, a third of it erased): the restore and the frame that shows it, which
// brings the shown copy back where the stroke erased.
void BM_EraseRestoreFrame(benchmark::State& state) {
  ErasableScene s;
  game::ObjectEraser& oe = s.picture();
  const auto pts = strokePoints(static_cast<int>(state.range(0)));
  sharedEngine().render();
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t i = 0; i < pts.size(); ++i) {
      if (pts[i].begins) oe.UpdateLastPos(s.world(pts[i].px));
      else oe.UpdateTexture(s.world(pts[i].px), kRadius);
      if (i % 8 == 0) sharedEngine().render();
    }
    sharedEngine().render();
    state.ResumeTiming();
    oe.BackDefault();
    sharedEngine().render();
  }
}
BENCHMARK(BM_EraseRestoreFrame)->Arg(32)->Unit(benchmark::kMillisecond);

// For the record: the same scene's frames with nothing erased (the frame the erase frames add to).
void BM_EraseSceneFrame(benchmark::State& state) {
  ErasableScene s;
  sharedEngine().render();
  for (auto _ : state) sharedEngine().render();
}
BENCHMARK(BM_EraseSceneFrame);

}  // namespace
