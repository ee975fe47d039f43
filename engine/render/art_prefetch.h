// Makes the pictures of a level ready while the switch cover hides it, without holding two levels
// in memory at once.
//
// While a level is played, readAhead() reads the next level's template and the bytes of its vector
// art (cheap: text and file bytes, no pixels). When the next level has been built (under the cover),
// prepare() has worker threads draw its vector art at the size each picture will be shown on this
// screen, and pump(), once a frame on the main thread, hands the finished pictures to SDL, so they
// are uploaded before the cover lifts and the first uncovered frame only draws. The level that was
// left has let its pictures go by then: only one level's pixels are alive at a time.
//
// Objects, components and SDL textures stay on the main thread; the workers only turn SVG bytes
// into pixels of pictures of their own. Where no worker can run (the browser build, a thread that
// cannot start), each picture is drawn when it is first shown.
#pragma once
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture2d.h"

namespace engine {

class ArtPrefetch {
 public:
  static ArtPrefetch& get();
  ~ArtPrefetch();

  // The level just built from `templatePath` (content path without ".json") is about to be shown
  // on a screen of `pixelsPerUnit` pixels per world unit: workers draw its vector pictures now.
  // Stops what the previous call started. A missing or malformed template is logged at debug
  // level and prepares nothing.
  void prepare(const std::string& templatePath, float pixelsPerUnit);
  // Reads the template and the bytes of its pictures ahead, so that building it later reads no
  // file; its textures (sized, not drawn) are held until the next readAhead or clear.
  void readAhead(const std::string& templatePath);
  // Main thread, once a frame: uploads the pictures the workers have finished, for at most about
  // `budgetMs` (at least one picture when one is ready).
  void pump(double budgetMs = 3.0);
  // Stops the workers and lets go of what they made (the engine calls it when it shuts down).
  void clear();

  // Off: nothing is read or drawn ahead, every picture is drawn when first shown (to measure the
  // cold switch, and the path of builds without threads). On by default.
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // Pictures the last prepare() asked for, and those not uploaded yet.
  size_t requested() const { return requested_; }
  size_t pending() const { return waiting_.size(); }
  // Waits for the workers (tests, benchmarks) and uploads everything they made.
  void finish();

 private:
  struct Job {
    std::shared_ptr<const std::string> svg;
    int width;
    std::string label;
    std::promise<std::shared_ptr<Texture2D>> done;
  };
  void stopWorkers();

  // What the workers and the main thread share: the stop request, and how many drawn pictures
  // wait for their upload (the workers keep only a few ahead, so that a level of many pictures
  // never holds all their pixels twice at once).
  struct Shared {
    std::atomic<bool> stop{false};
    std::atomic<int> drawnAhead{0};
  };
  std::vector<std::future<void>> workers_;
  std::shared_ptr<Shared> shared_;
  std::vector<std::shared_future<std::shared_ptr<Texture2D>>> waiting_;  // drawn, not uploaded yet
  size_t requested_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
