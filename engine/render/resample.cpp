#include "engine/render/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

struct Tap {
  int index;
  float weight;
};

// For each of n target cells over `len` source cells starting at `start`: the covered source
// cells and their share of the cell.
std::vector<std::vector<Tap>> taps(int start, int len, int n) {
  std::vector<std::vector<Tap>> out(static_cast<size_t>(n));
  double step = double(len) / n;
  for (int i = 0; i < n; ++i) {
    double a = i * step, b = (i + 1) * step;
    if (step < 1) {  // enlarging: linear between the two source cells around the centre
      double c = (a + b) * 0.5 - 0.5;
      int s0 = static_cast<int>(std::floor(c));
      float f = static_cast<float>(c - s0);
      int i0 = std::clamp(s0, 0, len - 1), i1 = std::clamp(s0 + 1, 0, len - 1);
      out[i].push_back({start + i0, 1.0f - f});
      out[i].push_back({start + i1, f});
      continue;
    }
    for (int s = static_cast<int>(std::floor(a)); s < static_cast<int>(std::ceil(b)) && s < len; ++s) {
      double cover = std::min<double>(b, s + 1) - std::max<double>(a, s);
      if (cover > 1e-6) out[i].push_back({start + s, static_cast<float>(cover / step)});
    }
  }
  return out;
}

}  // namespace

void resampleArea(const Texture2D& src, IntRect rect, Texture2D& dst) {
  int dw = dst.width(), dh = dst.height();
  auto tx = taps(rect.x, rect.w, dw);
  auto ty = taps(rect.y, rect.h, dh);
  // Horizontal pass for one source row into premultiplied floats, cached per source row as the
  // vertical pass walks down (each source row is used by at most a few target rows).
  std::vector<float> rowCache;
  int cachedRow = -1;
  std::vector<float> acc(static_cast<size_t>(dw) * 4);
  auto horizontal = [&](int sy) -> const float* {
    if (cachedRow == sy) return rowCache.data();
    rowCache.assign(static_cast<size_t>(dw) * 4, 0.0f);
    const std::uint32_t* row = src.pixels() + static_cast<size_t>(sy) * src.stride();
    for (int x = 0; x < dw; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (const Tap& t : tx[x]) {
        std::uint32_t p = row[t.index];
        float pa = (p >> 24) * t.weight;
        a += pa;
        r += ((p >> 16) & 0xff) * pa;
        g += ((p >> 8) & 0xff) * pa;
        b += (p & 0xff) * pa;
      }
      float* o = &rowCache[static_cast<size_t>(x) * 4];
      o[0] = r; o[1] = g; o[2] = b; o[3] = a;
    }
    cachedRow = sy;
    return rowCache.data();
  };
  for (int y = 0; y < dh; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (const Tap& t : ty[y]) {
      const float* h = horizontal(t.index);
      for (size_t i = 0; i < acc.size(); ++i) acc[i] += h[i] * t.weight;
    }
    std::uint32_t* out = dst.pixels() + static_cast<size_t>(y) * dst.stride();
    for (int x = 0; x < dw; ++x) {
      const float* c = &acc[static_cast<size_t>(x) * 4];
      float a = c[3];
      if (a < 1e-3f) {
        out[x] = 0;
        continue;
      }
      auto ch = [&](float v) { return static_cast<std::uint8_t>(std::clamp(v / a + 0.5f, 0.0f, 255.0f)); };
      out[x] = Texture2D::pack8(ch(c[0]), ch(c[1]), ch(c[2]), static_cast<std::uint8_t>(std::clamp(a + 0.5f, 0.0f, 255.0f)));
    }
  }
}

}  // namespace engine
