#include "engine/render/warm_pacer.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace engine {

namespace {

// The cost of the last few working pieces of one kind, in ms. A handful is enough: the dear ones
// (a new text, a new picture) come a few a switch, and one dear piece keeps the estimate up for
// the next few switches.
struct Costs {
  std::array<double, 8> last{};
  size_t next = 0;
  double dearest() const { return *std::max_element(last.begin(), last.end()); }
};

std::unordered_map<std::type_index, Costs>& costs() {
  static std::unordered_map<std::type_index, Costs> all;  // main thread only
  return all;
}

}  // namespace

bool WarmPacer::Piece::begin() {
  const Clock::time_point now = Clock::now();
  if (worked_) {
    const auto expected = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(expectedMs(kind_)));
    if (now + expected >= until_) return false;
  }
  start_ = now;
  return true;
}

void WarmPacer::Piece::did() { learn(kind_, std::chrono::duration<double, std::milli>(Clock::now() - start_).count()); }

void WarmPacer::learn(std::type_index kind, double ms) {
  Costs& c = costs()[kind];
  c.last[c.next] = ms;
  c.next = (c.next + 1) % c.last.size();
}

double WarmPacer::expectedMs(std::type_index kind) {
  auto it = costs().find(kind);
  return it == costs().end() ? 0.0 : it->second.dearest();
}

void WarmPacer::reset() { costs().clear(); }

}  // namespace engine
