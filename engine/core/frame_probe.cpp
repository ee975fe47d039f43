#include "engine/core/frame_probe.h"

#include <thread>

namespace engine {

namespace {
std::array<double, FrameProbe::kCount> spent{};
std::thread::id mainThread;
}  // namespace

const char* FrameProbe::name(Bucket b) {
  static const char* const names[kCount] = {"posted", "ui",     "updates", "routines", "tweens", "physics",
                                            "end",    "pump",   "world",   "ui-draw",  "finish", "warm",   "build",
                                            "svg",    "upload", "text",    "decode"};
  return b >= 0 && b < kCount ? names[b] : "?";
}

void FrameProbe::setEnabled(bool on) {
  mainThread = std::this_thread::get_id();  // the thread that turns probing on is the one measured
  spent.fill(0);
  enabled_ = on;
}

bool FrameProbe::onMainThread() { return std::this_thread::get_id() == mainThread; }

void FrameProbe::add(Bucket b, double ms) { spent[b] += ms; }

std::array<double, FrameProbe::kCount> FrameProbe::take() {
  auto out = spent;
  spent.fill(0);
  return out;
}

}  // namespace engine
