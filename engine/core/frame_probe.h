// Where a frame's time goes, for the benchmarks: scoped timers that add the main thread's time
// to a few named buckets while probing is on (off by default: then a probe is one branch).
//
//   { FrameProbe::Scope s(FrameProbe::Upload); ... }   // counted in the Upload bucket
//   auto spent = FrameProbe::take();                   // this frame's buckets, then zeroed
//   { FrameProbe::Scope s(FrameProbe::Svg, name); ... }  // also noted by name when it is slow
//   auto slow = FrameProbe::takeNotes();               // "svg art/bg.svg 2.71", then cleared
//
// Buckets nest: a picture drawn inside the world's draw counts both in Svg and in DrawWorld.
// Work on other threads is not counted (a worker's rasterising is not the frame's cost).
#pragma once
#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameProbe {
 public:
  enum Bucket {
    Posted,      // main-thread tasks posted by workers
    Ui,          // pointer handling: button clicks and what they run
    Updates,     // components' start and update
    Routines,    // routines and delayed calls
    Tweens,      // tweens and animation
    Physics,     // fixed steps and the physics world
    EndOfFrame,  // objects destroyed at the end of the frame (a level left)
    Pump,        // pictures drawn ahead handed to SDL
    DrawWorld,   // the world's draw
    DrawUi,      // the interface's draw
    Finish,      // the frame cache's compare and replay
    Warm,        // under the cover: readying what it hides
    Build,       // scenes and templates built into objects
    Svg,         // vector pictures drawn on the main thread
    Upload,      // SDL textures made or filled
    Text,        // text pictures rasterised
    Decode,      // sound files decoded
    Release,     // pictures let go: their SDL textures and pixels freed
    kCount
  };
  static const char* name(Bucket b);

  static void setEnabled(bool on);
  static bool enabled() { return enabled_; }
  // The buckets since the last take(), in ms; zeroes them.
  static std::array<double, kCount> take();
  // The named pieces of work since the last takeNotes() that took kNoteMs or more, each as
  // "bucket name ms"; clears them.
  static std::vector<std::string> takeNotes();
  static constexpr double kNoteMs = 0.5;

  class Scope {
   public:
    // `what` names the piece of work (a file, a text); it must outlive the scope.
    explicit Scope(Bucket b, std::string_view what = {}) : bucket_(b), what_(what), on_(enabled_ && onMainThread()) {
      if (on_) start_ = std::chrono::steady_clock::now();
    }
    ~Scope() {
      if (!on_) return;
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
      add(bucket_, ms);
      if (!what_.empty() && ms >= kNoteMs) note(bucket_, what_, ms);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Bucket bucket_;
    std::string_view what_;
    bool on_;
    std::chrono::steady_clock::time_point start_;
  };

 private:
  static bool onMainThread();
  static void add(Bucket b, double ms);
  static void note(Bucket b, std::string_view what, double ms);
  static inline bool enabled_ = false;
};

}  // namespace engine
