// Makes the pictures of a template (the next level) ready before it is shown: while the current
// level is played, a worker thread rasterises the template's vector art at the size each picture
// will be drawn on this screen. When the template is built, its sprites find their pictures drawn
// and only upload them. Objects, components and SDL textures stay on the main thread; the worker
// only turns SVG bytes into pixels of pictures of its own.
//
// The textures of the prefetched template are held (Assets::keep) until the next prefetch, so
// they are still there when the template is built.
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

  // Starts on the pictures of `templatePath` (content path without ".json") for a screen of
  // `pixelsPerUnit` pixels per world unit. Replaces (and stops) the previous prefetch. A missing
  // or malformed template is logged at debug level and prefetches nothing.
  void prefetch(const std::string& templatePath, float pixelsPerUnit);
  // Stops the worker and lets go of what it made (the engine calls it when it shuts down).
  void clear();
  // How many pictures the last prefetch asked the worker for.
  size_t pending() const { return jobs_; }

 private:
  struct Job {
    std::shared_ptr<const std::string> svg;
    int width;
    std::string label;
    std::promise<std::shared_ptr<Texture2D>> done;
  };
  std::future<void> worker_;
  std::shared_ptr<std::atomic<bool>> stop_;
  size_t jobs_ = 0;
};

}  // namespace engine
