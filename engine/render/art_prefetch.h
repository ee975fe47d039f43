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
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture2d.h"

namespace engine {

class ArtPrefetch {
 public:
  static ArtPrefetch& get();
  ArtPrefetch();
  ~ArtPrefetch();

  // The level just built from `templatePath` (content path without ".json") is about to be shown
  // on a screen of `pixelsPerUnit` pixels per world unit: workers draw its vector pictures now.
  // Stops what the previous call started. A missing or malformed template is logged at debug
  // level and prepares nothing.
  void prepare(const std::string& templatePath, float pixelsPerUnit);
  // Has a worker draw `tex` at `width` (a picture about to be shown at a size nothing drew it at
  // yet, found while the cover hides the screen), before the pictures queued at the switch; its
  // sprite takes it when it is shown, and pump() sends it to SDL meanwhile.
  void drawAhead(Texture2D& tex, int width);
  // Has a worker draw `tex` at its own size into the picture itself (a picture about to be drawn
  // from itself: turned, or changing size), ahead of the pictures queued before it, since it was
  // found late, under the cover. The picture takes the drawing when it is first drawn, and
  // pump() sends it meanwhile.
  void drawOwnAhead(const std::shared_ptr<Texture2D>& tex);
  // Reads the template and the bytes of its pictures ahead, so that building it later reads no
  // file; its textures (sized, not drawn) are held until the next readAhead or clear.
  void readAhead(const std::string& templatePath);
  // Objects with a component of this type read their sprite's CPU pixels as soon as they start
  // (an erasable picture copies them): readAhead() and prepare() have a worker draw those pixels
  // too, so that the frame that builds the level does not draw them. Registered once, at start.
  void readsPixels(const std::string& componentType);
  // Main thread, once a frame: frees what the level left let go (RenderContext::freeLetGo, a few
  // pictures a frame, from the frame after it went) and, once all of it is freed, sends the
  // pictures the workers have finished to SDL, about `budgetBytes` a frame (a large picture goes
  // in bands of rows over several frames). 0: as much as the host sends in about kPumpMs, learnt
  // from the last sends (pumpBytes). The frame that called prepare() (it built a level) sends
  // nothing.
  void pump(size_t budgetBytes = 0);
  // What one frame's sending aims to cost, and the bounds of its bytes.
  static constexpr double kPumpMs = 1.5;
  static constexpr size_t kPumpBytes = 3u << 20;         // at most
  static constexpr size_t kPumpLeastBytes = 256u << 10;  // at least (a very slow host)
  static constexpr size_t kPumpFirstBytes = 1u << 20;    // before any send was timed
  // What freeing the level left may take of a frame, in ms (at least one picture a frame).
  static constexpr double kFreeMs = 1.0;
  // The bytes a frame's pump sends now, from the speed of the last sends.
  size_t pumpBytes() const;
  // Tells the pump that sending `bytes` took `ms` (pump learns from its own sends; tests teach it).
  void learnRate(size_t bytes, double ms);
  void forgetRates() { rates_.clear(); }
  // True when this frame's pump() did work: sent something, or freed what a level let go.
  bool sentThisFrame() const { return sent_; }
  // Stops the workers and lets go of what they made (the engine calls it when it shuts down).
  void clear();

  // Off: nothing is read or drawn ahead, every picture is drawn when first shown (the path of
  // builds without threads). On by default.
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // Off: readAhead() reads nothing (and lets go of what it held), so a level's template and art
  // files are read when it is built, as on the first level after a start: the cold switch.
  // prepare() still draws under the cover. On by default.
  void setReadAheadEnabled(bool on) { readAheadEnabled_ = on; }
  bool readAheadEnabled() const { return readAheadEnabled_; }
  // Pictures the last prepare() asked for, and those not uploaded yet.
  size_t requested() const { return requested_; }
  size_t pending() const { return waiting_.size() + (sending_ ? 1 : 0); }
  // Waits for the workers (tests, benchmarks) and uploads everything they made.
  void finish();

 private:
  struct Job {
    std::shared_ptr<const std::string> svg;
    int width = 0;
    std::string label;
    std::promise<std::shared_ptr<Texture2D>> done;
    std::shared_ptr<std::atomic<int>> state;  // Texture2D::JobState, shared with the texture offered it
    // Set for a picture's CPU pixels (Texture2D::drawPixelsOf): drawn instead of svg at width,
    // taken by the picture's first read of its pixels and never sent to SDL here. Or for a
    // picture's own drawing (Texture2D::drawOwnOf, `own`): taken by the picture, then sent.
    std::function<std::shared_ptr<Texture2D>()> drawPixels;
    bool own = false;
    std::shared_ptr<std::atomic<size_t>> aheadBytes;  // the drawing's bytes, set before it is handed over
  };
  // A picture drawn by a worker that pump() sends: the worker's drawing, or (own) the picture
  // `into`, which takes the drawing as its own.
  struct Waiting {
    std::shared_future<std::shared_ptr<Texture2D>> drawn;
    std::weak_ptr<Texture2D> into;
    bool own = false;
    std::shared_ptr<std::atomic<size_t>> aheadBytes;
  };
  void sent(size_t bytes);  // a drawing handed over is sent (or was given up): one fewer ahead
  void offerPixelsOf(const std::vector<std::shared_ptr<Texture2D>>& readers);
  void stopWorkers(bool wait);
  void letGoOfEndedWorkers();
  Job offer(Texture2D& tex, int width);  // a job for tex, offered to it and awaited by pump()
  // A job drawing tex at its own size into tex itself (shown from itself wherever it lies: on
  // whole pixels or not), offered to it and awaited by pump(); false when it cannot be drawn so.
  bool offerOwn(const std::shared_ptr<Texture2D>& tex, std::vector<Job>& jobs);
  void enqueue(Job job, bool first = false);  // for the worker (started when none runs)

  // What the workers and the main thread share: the stop request, and how many drawn pictures
  // wait for their upload (the workers keep only a few ahead, so that a level of many pictures
  // never holds all their pixels twice at once).
  struct Shared {
    std::atomic<bool> stop{false};
    std::atomic<int> drawnAhead{0};
    std::atomic<size_t> drawnAheadBytes{0};
    // Drawn pictures waiting for their upload that the worker runs ahead by: one at least, more
    // while they are small (several small pictures can be sent in one frame), never many.
    static constexpr int kAheadMost = 8;
    static constexpr size_t kAheadBytes = 2u << 20;
    bool aheadFull() const {
      const int n = drawnAhead.load();
      return n >= kAheadMost || (n >= 1 && drawnAheadBytes.load() >= kAheadBytes);
    }
    std::mutex lock;  // guards jobs and running
    std::deque<Job> jobs;
    int running = 0;  // workers taking jobs (0 or 1)
  };
  std::vector<std::future<void>> workers_;
  std::vector<std::future<void>> retired_;  // stopped or done, maybe still ending
  std::shared_ptr<Shared> shared_;
  std::vector<Waiting> waiting_;  // drawn, not uploaded yet
  std::shared_ptr<Texture2D> sending_;  // the picture being sent in bands
  size_t sendingBytes_ = 0;
  size_t requested_ = 0;
  bool enabled_ = true;
  bool readAheadEnabled_ = true;
  bool sent_ = false;
  bool builtThisFrame_ = false;  // prepare() was called since the last pump
  static constexpr size_t kRates = 8;
  std::vector<double> rates_;  // bytes a ms of the last sends, oldest first
  std::vector<std::string> pixelReaders_;  // component types (readsPixels)
  // The sizes of the pictures offered since the last prepare, until all are sent: an SDL texture
  // let go of such a size is kept for them (RenderContext::retireTexture).
  std::vector<std::pair<int, int>> wantedSizes_;
  void want(const Texture2D& tex, int width);
};

}  // namespace engine
