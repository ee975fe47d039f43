// Texture uploads: a 64×64 sub-rectangle of a 1024×1024 Texture2D (applyRect, what the eraser
// sends each frame) against the whole texture (apply), with memcpy of the same bytes as the
// reference in the same run. Also one frame of textured sprites drawn at the 1080×1920 device size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/bench_engine.h"
#include "engine/app/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"

namespace {

using namespace engine;

constexpr int kSide = 1024;
constexpr int kRect = 64;

void BM_ApplyRect64(benchmark::State& state) {
  sharedEngine();
  Texture2D tex(kSide, kSide, Color{1, 0, 0, 1});
  tex.sdlTexture();  // made (and fully filled) outside the timed loop
  int i = 0;
  for (auto _ : state) {
    int x = (i * 97) % (kSide - kRect), y = (i * 61) % (kSide - kRect);
    tex.pixels()[y * tex.stride() + x] ^= 0x00ffffffu;  // a real change each time
    tex.applyRect({x, y, kRect, kRect});
    ++i;
  }
  state.SetBytesProcessed(state.iterations() * kRect * kRect * 4);
}
BENCHMARK(BM_ApplyRect64);

void BM_ApplyFull1024(benchmark::State& state) {
  sharedEngine();
  Texture2D tex(kSide, kSide, Color{1, 0, 0, 1});
  tex.sdlTexture();
  for (auto _ : state) {
    tex.pixels()[0] ^= 0x00ffffffu;
    tex.apply();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSide) * kSide * 4);
}
BENCHMARK(BM_ApplyFull1024);

// Reference: the same 64×64×4 bytes copied contiguously with memcpy.
void BM_MemcpyReference64(benchmark::State& state) {
  std::vector<std::uint32_t> src(kRect * kRect, 0xff0000ffu), dst(kRect * kRect);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * 4);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kRect * kRect * 4);
}
BENCHMARK(BM_MemcpyReference64);

// Reference: the same bytes as 64 rows of 256 bytes at the texture's stride, as the upload reads them.
void BM_MemcpyRowsReference64(benchmark::State& state) {
  std::vector<std::uint32_t> src(static_cast<size_t>(kSide) * kSide, 0xff0000ffu), dst(src.size());
  for (auto _ : state) {
    for (int y = 0; y < kRect; ++y) std::memcpy(&dst[static_cast<size_t>(y) * kSide], &src[static_cast<size_t>(y) * kSide], kRect * 4);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kRect * kRect * 4);
}
BENCHMARK(BM_MemcpyRowsReference64);

// Reference for the full upload: 1024×1024×4 bytes with memcpy.
void BM_MemcpyReference1024(benchmark::State& state) {
  std::vector<std::uint32_t> src(static_cast<size_t>(kSide) * kSide, 0xff0000ffu), dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * 4);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSide) * kSide * 4);
}
BENCHMARK(BM_MemcpyReference1024);

// One frame like a level's: an opaque full-screen background and a dozen half-transparent props.
void BM_RenderFrame(benchmark::State& state) {
  Engine& eng = sharedEngine();
  World& world = eng.world();
  GameObject* root = world.createObject("bench");
  auto bg = Sprite::create(std::make_shared<Texture2D>(1125, 2000, Color{0.5f, 0.8f, 1, 1}));
  auto prop = std::make_shared<Texture2D>(200, 200, Color{1, 0.5f, 0.3f, 1});
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if ((x - 100) * (x - 100) + (y - 100) * (y - 100) > 90 * 90) prop->setPixel(x, y, Color::clear());
  auto propSprite = Sprite::create(prop);
  world.createObject("bg", root)->addComponent<SpriteRenderer>()->setSprite(bg);
  for (int i = 0; i < 12; ++i) {
    GameObject* go = world.createObject("prop", root);
    go->transform().setPosition({-4.0f + (i % 4) * 2.7f, -6.0f + (i / 4) * 5.0f, 0});
    if (i % 3 == 0) go->transform().setLocalRotation(20.0f * i);
    auto* sr = go->addComponent<SpriteRenderer>();
    sr->setSprite(propSprite);
    sr->sortingOrder = 1;
  }
  for (auto _ : state) {
    eng.renderer().drawWorld(world);
    eng.renderer().finishFrame();
  }
  state.SetItemsProcessed(state.iterations());
  world.destroy(root);
  world.endOfFrame();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace
