#include "engine/render/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

struct Tap {
  int index;
  float weight;
};

// For target cells i0..i1 - 1 of n over `len` source cells starting at `start`: the covered
// source cells and their share of the cell, all in one list; cell i's taps are
// list[first[i - i0] .. first[i - i0 + 1]). Two allocations, whatever the number of cells: a
// painted picture's copy is brought up to date in small pieces every frame.
struct Taps {
  std::vector<Tap> list;
  std::vector<int> first;
  const Tap* begin(int k) const { return list.data() + first[static_cast<size_t>(k)]; }
  const Tap* end(int k) const { return list.data() + first[static_cast<size_t>(k) + 1]; }
};

Taps taps(int start, int len, int n, int i0, int i1) {
  Taps out;
  double step = double(len) / n;
  out.first.reserve(static_cast<size_t>(i1 - i0) + 1);
  out.list.reserve(static_cast<size_t>(i1 - i0) * (step < 1 ? 2 : static_cast<size_t>(std::ceil(step)) + 1));
  for (int i = i0; i < i1; ++i) {
    out.first.push_back(static_cast<int>(out.list.size()));
    double a = i * step, b = (i + 1) * step;
    if (step < 1) {  // enlarging: linear between the two source cells around the centre
      double c = (a + b) * 0.5 - 0.5;
      int s0 = static_cast<int>(std::floor(c));
      float f = static_cast<float>(c - s0);
      int j0 = std::clamp(s0, 0, len - 1), j1 = std::clamp(s0 + 1, 0, len - 1);
      out.list.push_back({start + j0, 1.0f - f});
      out.list.push_back({start + j1, f});
      continue;
    }
    for (int s = static_cast<int>(std::floor(a)); s < static_cast<int>(std::ceil(b)) && s < len; ++s) {
      double cover = std::min<double>(b, s + 1) - std::max<double>(a, s);
      if (cover > 1e-6) out.list.push_back({start + s, static_cast<float>(cover / step)});
    }
  }
  out.first.push_back(static_cast<int>(out.list.size()));
  return out;
}

}  // namespace

void resampleArea(const Texture2D& src, IntRect rect, Texture2D& dst) {
  resampleArea(src, rect, dst, {0, 0, dst.width(), dst.height()});
}

IntRect resampledRegion(IntRect rect, int dstW, int dstH, IntRect changed) {
  if (changed.empty() || rect.empty()) return {};
  // Source cell s feeds the target cells over [s, s + 1) scaled, and one more on each side when
  // enlarging interpolates between neighbours.
  auto span = [](int c0, int c1, int start, int len, int n, int& o0, int& o1) {
    double k = double(n) / len;
    o0 = std::max(0, static_cast<int>(std::floor((c0 - start) * k)) - 1);
    o1 = std::min(n, static_cast<int>(std::ceil((c1 - start) * k)) + 1);
  };
  int x0, x1, y0, y1;
  span(changed.x, changed.x + changed.w, rect.x, rect.w, dstW, x0, x1);
  span(changed.y, changed.y + changed.h, rect.y, rect.h, dstH, y0, y1);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void resampleArea(const Texture2D& src, IntRect rect, Texture2D& dst, IntRect region) {
  int dw = dst.width(), dh = dst.height();
  int rx0 = std::clamp(region.x, 0, dw), rx1 = std::clamp(region.x + region.w, 0, dw);
  int ry0 = std::clamp(region.y, 0, dh), ry1 = std::clamp(region.y + region.h, 0, dh);
  if (rx1 <= rx0 || ry1 <= ry0) return;
  auto tx = taps(rect.x, rect.w, dw, rx0, rx1);
  auto ty = taps(rect.y, rect.h, dh, ry0, ry1);
  // Horizontal pass for one source row into premultiplied floats (blue, green, red, alpha), kept for the last two source
  // rows as the vertical pass walks up (each source row is used by at most a few target rows, and
  // neighbouring target rows share one).
  const int rw = rx1 - rx0;
  const size_t rowFloats = static_cast<size_t>(rw) * 4;
  std::vector<float> rows(rowFloats * 2), acc(rowFloats);
  int cached[2] = {-1, -1};
  int older = 0;
  auto horizontal = [&](int sy) -> const float* {
    for (int k = 0; k < 2; ++k)
      if (cached[k] == sy) return rows.data() + rowFloats * static_cast<size_t>(k);
    const int k = older;
    older ^= 1;
    cached[k] = sy;
    float* o = rows.data() + rowFloats * static_cast<size_t>(k);
    const std::uint32_t* row = src.pixels() + static_cast<size_t>(sy) * src.stride();
#if defined(__SSE2__)
    // The four channels at once, each with the very operations of the plain loop below (so the
    // same floats): a pixel's bytes as floats, its alpha lane replaced by 1 so that it sums pa.
    const __m128i zero = _mm_setzero_si128();
    const __m128 colourLanes = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 oneInAlpha = _mm_set_ps(1.0f, 0, 0, 0);
    for (int x = 0; x < rw; ++x, o += 4) {
      __m128 sum = _mm_setzero_ps();
      for (const Tap* t = tx.begin(x); t != tx.end(x); ++t) {
        std::uint32_t p = row[t->index];
        float pa = (p >> 24) * t->weight;
        __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(p));
        __m128 v = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));  // b, g, r, a
        v = _mm_or_ps(_mm_and_ps(v, colourLanes), oneInAlpha);
        sum = _mm_add_ps(sum, _mm_mul_ps(v, _mm_set1_ps(pa)));
      }
      _mm_storeu_ps(o, sum);
    }
#else
    for (int x = 0; x < rw; ++x, o += 4) {
      float r = 0, g = 0, b = 0, a = 0;
      for (const Tap* t = tx.begin(x); t != tx.end(x); ++t) {
        std::uint32_t p = row[t->index];
        float pa = (p >> 24) * t->weight;
        a += pa;
        r += ((p >> 16) & 0xff) * pa;
        g += ((p >> 8) & 0xff) * pa;
        b += (p & 0xff) * pa;
      }
      o[0] = b; o[1] = g; o[2] = r; o[3] = a;
    }
#endif
    return rows.data() + rowFloats * static_cast<size_t>(k);
  };
  for (int y = ry0; y < ry1; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (const Tap* t = ty.begin(y - ry0); t != ty.end(y - ry0); ++t) {
      const float* h = horizontal(t->index);
      const float wt = t->weight;
      for (size_t i = 0; i < rowFloats; ++i) acc[i] += h[i] * wt;
    }
    std::uint32_t* out = dst.pixels() + static_cast<size_t>(y) * dst.stride();
    for (int x = rx0; x < rx1; ++x) {
      const float* c = &acc[static_cast<size_t>(x - rx0) * 4];  // b, g, r, a (premultiplied)
      float a = c[3];
      if (a < 1e-3f) {
        out[x] = 0;
        continue;
      }
      const auto alpha = static_cast<std::uint32_t>(static_cast<std::uint8_t>(std::clamp(a + 0.5f, 0.0f, 255.0f)));
#if defined(__SSE2__)
      __m128 v = _mm_add_ps(_mm_div_ps(_mm_loadu_ps(c), _mm_set1_ps(a)), _mm_set1_ps(0.5f));
      v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f));
      __m128i i = _mm_cvttps_epi32(v);
      i = _mm_packus_epi16(_mm_packs_epi32(i, i), i);
      out[x] = (static_cast<std::uint32_t>(_mm_cvtsi128_si32(i)) & 0x00ffffffu) | (alpha << 24);
#else
      auto ch = [&](float v) { return static_cast<std::uint8_t>(std::clamp(v / a + 0.5f, 0.0f, 255.0f)); };
      out[x] = Texture2D::pack8(ch(c[2]), ch(c[1]), ch(c[0]), static_cast<std::uint8_t>(alpha));
#endif
    }
  }
}

}  // namespace engine
