// The renderer: draws the world and the interface into the device-sized frame, and shows the
// frame in a window when there is one.
//
// Every frame is drawn by SDL's software renderer into a device-sized RGBA surface, so headless
// runs and windowed runs give the same picture and headless needs no video driver. With a
// window (EngineConfig::headless == false) the frame is scaled onto the window's own surface (no
// OpenGL stack; in a browser, the page's canvas at its device pixels) and shown letterboxed in a
// resizable window titled as EngineConfig says.
//
// Frame pixels have the origin at the top-left; screen points (input, cameras) are device pixels
// with the origin at the bottom-left.
#pragma once
#include <chrono>
#include <SDL.h>

#include <cstdint>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/device_profile.h"
#include "engine/core/math.h"
#include "engine/render/render_device.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/world_renderer.h"

namespace engine {

struct EngineConfig;
class World;
class ComponentRegistry;

class Renderer {
 public:
  // Throws std::runtime_error (with SDL's message) when the frame or the window cannot be made.
  explicit Renderer(const EngineConfig& cfg);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // A frame is drawn in two steps, with the interface drawn between them by the engine
  // (Engine::render): drawWorld paints the main camera's background and the world renderers in
  // sorting order; finishFrame completes the frame and shows it in the window, if any.
  void drawWorld(World& world);
  // While the frame is covered (nothing of the world shows): readies what the world's next draw
  // needs, until `until` once something was done (`worked`: done already this frame); renderers
  // that need nothing cost a look each. True when something was done.
  bool warmWorld(World& world, std::chrono::steady_clock::time_point until, bool worked = false);
  // `covered`: an opaque interface element over the whole frame hid the world and the interface
  // under it (the see-through colour that takes its place next is that cover fading out).
  void finishFrame(bool covered = false);
  // On a covered frame, when a scene is about to show from under its cover: readies the frame
  // under the cover, so that the first frame without it (the cover fading out) only lays the
  // colour over a ready copy. One step a frame: the pictures drawn at another size than their own
  // are made at that size (while the frame has time, until `until`), then the frame under the
  // cover is drawn and kept, a band of rows a frame, into the frame (call it before the covered
  // frame is drawn: the cover paints over it). `drawUi` draws the interface under the cover. True when a step was
  // done (the cover should wait a frame more); false once the frame is ready.
  bool drawAheadUnderCover(World& world, const std::function<void()>& drawUi, std::chrono::steady_clock::time_point until);
  bool underCoverReady() const { return aheadReady_; }
  // The frame cache: each frame's draws are recorded and compared with the last frame's, and only
  // the rectangles where something changed (a call that is new, gone, or draws differently) are
  // drawn again, over the last frame; a frame where nothing changed costs no drawing at all. A
  // change of drawing order, a replaced renderer or a first frame draws everything. On by default.
  void setFrameCache(bool on) { cacheFrames_ = on; }
  bool frameCache() const { return cacheFrames_; }
  // Checking the cache: every cached frame is also drawn whole and compared; frames that differed
  // are counted (and the first one logged). For tests.
  void setVerifyFrameCache(bool on) { verifyCache_ = on; }
  int cacheMismatches() const { return cacheMismatches_; }
  // What the last frame drew again: its share of the frame's pixels (1 for a whole frame; a frame
  // copied from the one kept under a cover counts what was drawn again over the copy).
  double lastRedrawnShare() const { return lastRedrawn_; }

  // Writes the last drawn frame as PNG. False (logged) on failure.
  bool savePng(const std::string& path);

  bool hasWindow() const { return window_ != nullptr; }
  // Window coordinates (origin top-left) to screen points (device pixels, origin bottom-left),
  // through the letterbox. Headless: the frame itself is the window.
  Vec2 windowToScreen(int wx, int wy) const;
  void windowSize(int& w, int& h) const;  // window coordinates; the frame size when headless
  void onWindowEvent(const SDL_WindowEvent& e);

  // ---- the frame ----
  int width() const { return width_; }
  int height() const { return height_; }
  RenderDevice& device() { return device_; }
  // The last drawn frame (device size, origin top-left); pending draws are finished first.
  SDL_Surface* frame();
  // One pixel of the last frame (frame pixels, origin top-left); transparent outside it.
  Color framePixel(int x, int y);

 private:
  struct VideoSubsystem {
    bool on = false;
    ~VideoSubsystem() { if (on) SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  };
  struct Item {
    WorldRenderer* renderer;
    int layer, order;
    float z;
    int sequence;  // hierarchy order
  };
  void openWindow(const std::string& title);
  // The main camera's background and the world renderers, in sorting order, to the device.
  void recordWorld(World& world);
  // The rectangles where `now` may differ from `before` (disjoint); false when the whole frame must
  // be drawn again.
  bool damage(const std::vector<DrawCall>& before, const std::vector<DrawCall>& now, std::vector<IntRect>& out) const;
  void replayAll();
  // What share of the frame's pixels the disjoint rects cover (lastRedrawnShare).
  double shareOf(const std::vector<IntRect>& rects) const;
  // Draws again, inside each of rects, the calls that meet it (the clip is reset after).
  void replayIn(const std::vector<IntRect>& rects, const std::vector<DrawCall>& calls);
  // Copies rects of the frame into the frame kept under a see-through colour (underVeil_).
  void keepUnderVeil(const std::vector<IntRect>& rects);
  // Draws the frame when a see-through colour over the whole frame changed since the last one (a
  // cover fading out), or went (the fade's end, from the frame kept under it); false otherwise
  // (the frame is left to the usual path).
  bool drawUnderVeil(bool covered);
  void verifyFrame();  // setVerifyFrameCache: the frame drawn whole must come out the same
  void present();
  SDL_FRect letterbox(float outW, float outH) const;

  int width_, height_;
  DeviceProfile profile_;  // its notch and gesture bar are drawn over each frame
  VideoSubsystem video_;  // first in, last out: everything below depends on it
  SurfacePtr frame_;
  RendererPtr soft_;
  RenderDevice device_;
  WindowPtr window_;
  bool drawnOnce_ = false;  // a frame has been finished: there is something to show
  std::vector<Item> items_;  // kept between frames to spare allocations
  std::vector<MaskShape> masks_;
  // The frame cache.
  bool cacheFrames_ = true;
  bool verifyCache_ = false;
  int cacheMismatches_ = 0;
  double lastRedrawn_ = 1;
  std::vector<DrawCall> calls_, lastCalls_;
  bool haveLast_ = false;
  std::uint64_t lastGeneration_ = 0;
  std::vector<std::uint32_t> check_;
  // Under a see-through colour over the whole frame that changes from frame to frame, every pixel
  // changes but what lies under the colour mostly does not: that frame is kept (its pixels and its
  // calls) and updated where it changed, and the colour is laid over a copy of it each frame.
  // Rows are written before they are read (a band at a time), so the frame kept under the cover
  // is not cleared when it is made: clearing 8 MB of fresh pages cost 3 ms in one covered frame,
  // where writing them band by band spreads those first touches over the bands.
  template <typename T>
  struct UninitializedAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = UninitializedAllocator<U>; };
    UninitializedAllocator() = default;
    template <typename U> UninitializedAllocator(const UninitializedAllocator<U>&) {}
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... A> void construct(U* p, A&&... a) { ::new (static_cast<void*>(p)) U(std::forward<A>(a)...); }
  };
  using KeptFrame = std::vector<std::uint32_t, UninitializedAllocator<std::uint32_t>>;
  KeptFrame underVeil_;
  std::vector<DrawCall> lastUnderVeil_;
  bool haveUnderVeil_ = false;
  std::uint64_t lastVeilHash_ = 0;  // the colour's call last frame (0: none)
  bool lastCovered_ = false;        // last frame was under an opaque fill over the whole frame
  bool aheadReady_ = false;         // the frame under the cover is drawn ahead and kept
  // Drawing it ahead, a band of rows a covered frame: rows above aheadRows_ are kept, drawn from aheadCalls_.
  // A band is as many rows as fit kAheadAim of the frame's time left (of kAheadMinMs at least),
  // at the dearest cost a row of the last few bands: rows of busy art cost twice those of a plain
  // sky, rows not drawn before more (their pictures are new to the caches), and the machine's
  // speed changes. The first band drawn ever is a tenth of the frame; a band is never thinner
  // than kAheadMinRows nor more than a kAheadMaxShare-th of the frame.
  static constexpr int kAheadFirstBands = 10;
  static constexpr int kAheadMinRows = 48;
  static constexpr double kAheadMinMs = 1.0;
  static constexpr double kAheadAim = 0.7;
  static constexpr int kAheadMaxShare = 3;
  int aheadRows_ = 0;
  std::array<double, 4> aheadMsPerRow_{};  // learnt, a band each; all 0 before the first band
  size_t aheadNext_ = 0;
  std::vector<DrawCall> aheadCalls_;
#ifdef __EMSCRIPTEN__
  std::vector<std::uint32_t> canvasBytes_;  // the frame as the page's canvas takes it: R, G, B, A bytes
#endif
};


}  // namespace engine
