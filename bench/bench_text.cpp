// Texts laid out at a new size (a fresh font: no glyph loaded yet), as the level switch meets
// them under its cover: a best-fit title with an outline, a best-fit quest, a wrapped line.
// BM_TextWhole makes the picture at once (a text first shown outside a cover); BM_TextPieces
// makes it a piece at a time, as the covered frames do, and reports the dearest piece: the
// covered frames' pacer can split a text no finer than that. Reference in the same run:
// BM_TextMemcpyFrame, a memcpy of one 1080x1920 frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "bench/bench_engine.h"
#include "engine/render/texture2d.h"
#include "engine/ui/font.h"
#include "engine/ui/text_raster.h"

namespace {

using namespace engine;

struct TextCase {
  const char* text;
  int px, outline, w, h;
  bool fit;
};
const TextCase kCases[] = {
    {"CHEATING - LEVEL 1", 76, 4, 440, 110, true},
    {"Save the melting snowman", 54, 0, 620, 110, true},
    {"Rub out whatever is in the way of the ball", 50, 0, 620, 110, false},
};

const std::vector<unsigned char>& fontBytes() {
  static const std::vector<unsigned char> bytes = [] {
    std::ifstream in("content/fonts/Quicksand-Bold.ttf", std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

TextRasterRequest requestOf(const TextCase& c) {
  TextRasterRequest req;
  req.pixelSize = c.px;
  req.outline = c.outline;
  req.wrapWidth = c.w;
  req.bestFit = c.fit;
  req.fitWidth = c.fit ? c.w : 0;
  req.fitHeight = c.fit ? c.h : 0;
  if (!c.fit) {
    req.breakPixelSize = c.px;
    req.breakWidth = c.w;
  }
  return req;
}

void BM_TextWhole(benchmark::State& state) {
  sharedEngine();
  const TextCase& c = kCases[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    auto font = std::make_shared<Font>("bench", fontBytes());
    state.ResumeTiming();
    TextPicture pic = rasterizeText(*font, c.text, requestOf(c));
    benchmark::DoNotOptimize(pic.fill.get());
  }
  state.SetLabel(c.text);
}
BENCHMARK(BM_TextWhole)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_TextPieces(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  sharedEngine();
  const TextCase& c = kCases[state.range(0)];
  std::vector<double> dearest;
  int pieces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto font = std::make_shared<Font>("bench", fontBytes());
    state.ResumeTiming();
    TextRaster raster(*font, c.text, requestOf(c));
    double most = 0;
    bool more = true;
    while (more) {
      const auto t = Clock::now();
      more = raster.step();
      most = std::max(most, std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    }
    benchmark::DoNotOptimize(raster.finish().fill.get());
    dearest.push_back(most);
    pieces = raster.pieces();
  }
  std::sort(dearest.begin(), dearest.end());
  state.counters["dearest_piece_ms"] = dearest[dearest.size() / 2];  // median over the iterations
  state.counters["pieces"] = pieces;
  state.SetLabel(c.text);
}
BENCHMARK(BM_TextPieces)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_TextMemcpyFrame(benchmark::State& state) {
  std::vector<std::uint32_t> src(1080 * 1920, 0xff336699u), dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * 4);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(src.size()) * 4);
}
BENCHMARK(BM_TextMemcpyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
