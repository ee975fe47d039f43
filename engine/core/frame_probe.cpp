/*
 * Keeps one running total per bucket and a short list of slow pieces of work in file-level
 * storage, without locks. Scopes add to them only on the thread that last called setEnabled; take
 * and takeNotes hand the contents out and leave them empty, so a reading covers the time since the
 * one before.
 */
#include "engine/core/frame_probe.h"

#include <cstdio>
#include <thread>

namespace engine {

namespace {
std::array<double, FrameProbe::kCount> spent{};
std::thread::id mainThread;
std::vector<std::string> notes;
}  // namespace

const char* FrameProbe::name(Bucket b) {
  // Indexed by Bucket, so the names must stay in the enum's order.
  static const char* const names[kCount] = {"posted", "ui",     "updates", "routines", "tweens", "physics",
                                            "end",    "pump",   "world",   "ui-draw",  "finish", "warm",   "build",
                                            "svg",    "upload", "text",    "decode", "free"};
  return b >= 0 && b < kCount ? names[b] : "?";
}

void FrameProbe::setEnabled(bool on) {
  mainThread = std::this_thread::get_id();  // the thread that turns probing on is the one measured
  spent.fill(0);
  notes.clear();
  enabled_ = on;
}

bool FrameProbe::onMainThread() { return std::this_thread::get_id() == mainThread; }

void FrameProbe::add(Bucket b, double ms) { spent[b] += ms; }

void FrameProbe::note(Bucket b, std::string_view what, double ms) {
  if (notes.size() >= 32) return;  // a frame's worth is plenty
  // Long names keep their end (a file's name, not its folders).
  if (what.size() > 48) what = what.substr(what.size() - 48);
  char spentText[32];
  std::snprintf(spentText, sizeof spentText, " %.2f", ms);
  notes.push_back(std::string(name(b)) + " " + std::string(what) + spentText);
}

std::vector<std::string> FrameProbe::takeNotes() {
  std::vector<std::string> out;
  // Swapping with an empty vector returns the notes and clears the list in one step.
  out.swap(notes);
  return out;
}

std::array<double, FrameProbe::kCount> FrameProbe::take() {
  auto out = spent;
  spent.fill(0);
  return out;
}

}  // namespace engine
