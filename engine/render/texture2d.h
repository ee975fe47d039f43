// A CPU-writable RGBA8 picture with a lazily made SDL texture on the live renderer.
//
// Pixels live in memory, row 0 at the BOTTOM (y up, like world and screen points); each
// pixel is one uint32_t word 0xAARRGGBB (SDL_PIXELFORMAT_ARGB8888, the frame's own format, so
// uploads and blits need no conversion); pack()/unpack()/alphaOf() convert. Writes
// change only the CPU copy; apply() or applyRect() sends them to the SDL texture, which is made
// on first use (streaming access) and remade from the CPU copy when the renderer was replaced.
//
// A picture loaded from a file keeps its bytes and draws its pixels only when they are first
// needed, and lets them go once its SDL texture holds them: a picture that is only drawn costs
// one copy, in the SDL texture. Anything that reads pixels (pixels(), getPixel, apply ...) gets
// them drawn again from the file's bytes, and from then on they stay. Main thread only, except
// load/fromSvg/rasterAt and the constructors, which a worker may call on textures of its own.
#pragma once
#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/core/math.h"
#include "engine/render/sdl_handles.h"

namespace engine {

class Texture2D {
 public:
  // A w × h texture filled with `fill`. Sizes below 1 become 1.
  Texture2D(int w, int h, Color fill = Color::clear());
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  // Reads a PNG or SVG file; SVGs are rasterised at their own size × scale when their pixels are
  // first needed (the size is known at once).
  // Returns nullptr and sets err (naming the file) when the file cannot be read.
  static std::shared_ptr<Texture2D> load(const std::string& path, std::string& err, float scale = 1);
  // The largest side a loaded picture may have: content asking for more (a huge scale, a huge
  // declared size) is refused with a message instead of filling the memory.
  static constexpr int kMaxSide = 4096;
  // True when w x h pixels are within kMaxSide; else false with the reason in err.
  static bool sizeAllowed(double w, double h, std::string& err);
  // A texture from SVG text held in memory (scale as in load). nullptr and err on failure.
  static std::shared_ptr<Texture2D> fromSvg(const std::string& svgText, std::string& err, float scale = 1);
  // A copy of an SDL surface (any format; surface row 0 is its top). nullptr on failure.
  static std::shared_ptr<Texture2D> fromSurface(SDL_Surface* s);
  // A picture made by code that can make it again (a text): `draw` gives its surface now, and
  // again whenever its pixels are wanted after they were let go (read back, a new renderer). Like
  // a picture from a file it keeps one copy, in its SDL texture, once that is made; and once a
  // tint baked into a copy of its own is steady, the untinted SDL texture goes too, made again
  // from `draw` when another tint is asked for. nullptr when `draw` gives nothing.
  static std::shared_ptr<Texture2D> fromDrawing(std::function<SurfacePtr()> draw);
  // The size an SVG document declares (its width and height, else its viewBox), rounded as the
  // rasteriser rounds it; false when the root tag gives neither as plain numbers.
  static bool svgSize(std::string_view svgText, float& w, float& h);

  // ---- memory ----
  bool holdsPixels() const { return !pixels_.empty(); }
  size_t memoryBytes() const;  // CPU copy plus the SDL texture, roughly
  // This texture's picture drawn again from its SVG at width w (the height keeps the aspect;
  // nullptr without an SVG or on failure): sharper and cheaper than resampling these pixels.
  std::shared_ptr<Texture2D> rasterAt(int w) const;
  bool hasVectorSource() const { return svg_ != nullptr; }
  const std::shared_ptr<const std::string>& svgBytes() const { return svg_; }
  // SVG bytes drawn at width w (height keeping the aspect); nullptr on failure. Any thread.
  static std::shared_ptr<Texture2D> drawSvg(std::shared_ptr<const std::string> svg, int w, std::string label = {});

  // A picture of this texture drawn ahead (by the prefetch worker) at `width`: the next request
  // for about that width (within `slack` pixels) takes it instead of drawing one. When the worker
  // is drawing it right then, the request waits for it; when the worker has not started it yet,
  // the request gives it up (nullptr: draw it yourself) and the worker skips it. `job` is what the
  // two share: kQueued, then kDrawing and kDrawn by the worker, or kGivenUp by the request. Main
  // thread.
  enum JobState : int { kQueued, kDrawing, kDrawn, kGivenUp };
  void offerDrawn(int width, std::shared_future<std::shared_ptr<Texture2D>> drawn,
                  std::shared_ptr<std::atomic<int>> job = nullptr);
  std::shared_ptr<Texture2D> takeDrawn(int width, int slack);
  bool hasOfferedPicture() const { return offered_.valid(); }
  // The CPU pixels of this picture drawn ahead (by the prefetch worker, with drawPixelsOf): the
  // first read of its pixels takes them instead of drawing them on the main thread. As with
  // offerDrawn, a job the worker has not begun is given up (the read draws them itself) and one in
  // progress is waited for; either way the pixels are the same. Main thread.
  void offerPixels(std::shared_future<std::shared_ptr<Texture2D>> drawn, std::shared_ptr<std::atomic<int>> job);
  bool hasOfferedPixels() const { return pixelsAhead_.valid(); }
  bool offeredPixelsReady() const;  // there to take without waiting
  // True for a picture whose CPU pixels a worker can draw ahead: one loaded from SVG bytes at a
  // scale, holding no pixels yet.
  bool pixelsDrawableAhead() const;
  // What a first read of `of`'s pixels draws, made on any thread from what the returned function
  // holds (nullptr when `of` is not pixelsDrawableAhead, or the drawing fails: the read then draws
  // and reports for itself). Main thread to make, any thread to call.
  static std::function<std::shared_ptr<Texture2D>()> drawPixelsOf(const Texture2D& of);
  // What a first draw of `of` at its own size draws (the same pixels as ensurePixels gives), made
  // on any thread and held as the drawing for its upload: offered with offerPixels, the picture
  // takes it as its own drawing and sends it to SDL in bands (uploadPart) instead of drawing
  // itself on the main thread. nullptr when `of` is not pixelsDrawableAhead.
  static std::function<std::shared_ptr<Texture2D>()> drawOwnOf(const Texture2D& of);
  // Takes its own drawing offered that way once the worker has made it (never waits); true when
  // it now holds it, to send.
  bool takeOwnDrawing();
  // The width of the picture offered, and whether it is there to take without waiting.
  int offeredWidth() const { return offered_.valid() ? offeredWidth_ : 0; }
  bool offeredReady() const;

  // A picture drawn by drawSvg is held as the drawing's own surface until its SDL texture is made:
  // the upload reads it straight (no second copy of the pixels) and lets it go. uploadPart() makes
  // and fills the SDL texture a band of rows at a time, about `budgetBytes` a call (the making of
  // the texture counts as its size), so a full-screen picture need not be sent in one frame; it
  // is true once the whole picture is in. sdlTexture() sends whatever is left at once, so a
  // picture is never drawn half sent. Main thread.
  bool uploadPart(size_t budgetBytes);
  bool uploadPending() const { return surface_ != nullptr; }
  // What uploadPart has left to do, in bytes (the making of the SDL texture counts as its size).
  size_t unsentBytes() const;
  // True when its SDL texture exists on the live renderer (nothing left to send).
  bool sdlReady() const;

  // The one colour every pixel has, when they all have the same (a flat overlay), else nullopt.
  std::optional<std::uint32_t> uniformColor() const;

  // The SDL texture with `tint` multiplied in (colour and alpha), so that it draws through SDL's
  // plain blend instead of its much slower modulated one. The baked copy is made once the same
  // tint has been asked for a few frames running (a fading tint draws modulated meanwhile) and
  // kept until the tint or the pixels change; nullptr means "draw sdlTexture() with the tint".
  SDL_Texture* tintedTexture(Color tint);
  // Asks for `tint` as often as frames of drawing would before its copy is baked, so that it is
  // baked now (a picture readied under the cover). True when it had to work for it.
  bool bakeTintNow(Color tint);
  int width() const { return w_; }
  int height() const { return h_; }
  // A copy drawn at a screen size (drawSvg) keeps only the part of the picture that is not clear:
  // a drawing of a small thing on a large clear canvas holds the small thing. Its pixels are the
  // full picture's from (trimLeft, trimTop), counted from its top-left corner; the full picture is
  // fullWidth x fullHeight. Untrimmed: 0, 0 and the texture's own size.
  int trimLeft() const { return trimLeft_; }
  int trimTop() const { return trimTop_; }
  int fullWidth() const { return fullW_ ? fullW_ : w_; }
  int fullHeight() const { return fullH_ ? fullH_ : h_; }
  bool trimmed() const { return fullW_ != 0; }

  // ---- CPU pixels ((0, 0) is the bottom-left pixel) ----
  Color getPixel(int x, int y) const;          // outside the texture: clamped to the edge
  void setPixel(int x, int y, Color c);        // outside the texture: ignored
  std::uint32_t* pixels();  // row y starts at pixels() + y * stride()
  const std::uint32_t* pixels() const;
  int stride() const { return w_; }            // in pixels
  void fill(Color c);                          // every pixel (CPU copy only)

  static std::uint32_t pack(Color c) { return pack8(c.r8(), c.g8(), c.b8(), c.a8()); }
  static constexpr std::uint32_t pack8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  static Color unpack(std::uint32_t p);
  static constexpr std::uint8_t alphaOf(std::uint32_t p);

  // ---- upload ----
  void apply();                 // sends every pixel to the SDL texture
  void applyRect(IntRect r);    // sends only r (clamped to the texture; x, y bottom-left origin)

  // The SDL texture on the live renderer (made and filled on first use); null when no renderer
  // exists or SDL refused (logged once).
  SDL_Texture* sdlTexture();
  // True when every pixel is fully opaque (kept up to date by apply/applyRect); lets the renderer
  // skip blending. Always false for a render target, whose CPU pixels may be stale.
  bool opaque() const;
  // True for a RenderTexture's picture: its SDL texture holds the truth, the CPU pixels only
  // what the last RenderTexture::readBack() copied.
  bool isRenderTarget() const { return target_; }

  // ---- change tracking (for pictures derived from this one) ----
  std::uint64_t revision() const { return revision_; }  // grows with every apply/applyRect
  // The union of rects applied after revision `since`; false when that history is no longer kept
  // (treat everything as changed). An empty rect means nothing changed. `whole`, when given, tells
  // whether one of those changes was an apply() of every pixel (rather than of rectangles).
  bool changedSince(std::uint64_t since, IntRect& out, bool* whole = nullptr) const;

  // Writes the CPU pixels as a PNG file; false (logged) on failure.
  bool savePng(const std::string& path) const;

  // ---- SDL copies of pictures that are not shown ----
  // Starts a new showing (a level): the SDL textures (and baked tints) of pictures that were not
  // drawn in the last `showings` showings go, and are made again when next drawn: uploaded from
  // their pixels, or drawn again from their file or drawing. A picture that is no longer on
  // screen (an emoji of an earlier win, a hidden popup's art and texts, the splash logo kept by a
  // list) thus costs no memory until it shows again. Render targets keep theirs, and so do
  // pictures under `minBytes` (an icon costs less kept than drawn again). Returns the bytes let
  // go. Main thread.
  static constexpr size_t kUnshownAtLeast = 64 * 1024;
  static size_t releaseUnshown(int showings, size_t minBytes = kUnshownAtLeast);
  static std::uint64_t showing() { return showing_.load(std::memory_order_relaxed); }

  // ---- probes (memory benchmarks and tests) ----
  // The file a loaded picture came from (also for its drawn copies); empty for made ones.
  const std::string& label() const { return label_; }
  struct LiveStats {
    size_t count = 0;     // textures alive
    size_t cpuBytes = 0;  // their CPU pixels
    size_t sdlBytes = 0;  // their SDL textures (and baked tints)
  };
  static LiveStats liveStats();
  // Calls fn for every texture alive (any thread; fn must not make or drop textures).
  static void forEachLive(const std::function<void(const Texture2D&)>& fn);

 private:
  friend class RenderTexture;
  void upload(const IntRect& r);
  void noteChange(const IntRect& r, bool whole = false);
  SDL_Texture* makeTexture();
  // An SDL texture of this size (logged when SDL refuses): one a picture of this size let go
  // (reused: true), else a new, empty one.
  bool createTexture(bool* reused = nullptr);

  static std::shared_ptr<Texture2D> fromSvgBytes(std::shared_ptr<const std::string> svg, float scale, std::string& why);
  void ensurePixels() const;  // draws them again if they were let go (or never drawn)
  void readPixels() const;    // ensurePixels, and keep them from now on
  void copyFrom(SDL_Surface* s) const;
  void afterUpload();
  void scanPixels() const;

  void releaseSdlCopies();

  static inline std::atomic<std::uint64_t> showing_{0};
  std::uint64_t lastShown_ = showing();  // the showing it was last drawn in
  int w_, h_;
  mutable std::vector<std::uint32_t> pixels_;
  // Where the pixels came from, to draw them again: SVG bytes (and the scale they were drawn at)
  // or a bitmap file.
  std::shared_ptr<const std::string> svg_;
  std::string bitmapPath_;
  std::function<SurfacePtr()> redraw_;
  float bitmapScale_ = 1;
  float svgScale_ = 1;
  mutable bool releasePixels_ = false;
  mutable bool uniformKnown_ = false;
  mutable std::optional<std::uint32_t> uniform_;
  struct Tinted;
  std::unique_ptr<Tinted> tinted_;
  int trimLeft_ = 0, trimTop_ = 0, fullW_ = 0, fullH_ = 0;
  int offeredWidth_ = 0;
  std::shared_future<std::shared_ptr<Texture2D>> offered_;
  std::shared_ptr<std::atomic<int>> offeredJob_;
  mutable std::shared_future<std::shared_ptr<Texture2D>> pixelsAhead_;
  mutable std::shared_ptr<std::atomic<int>> pixelsAheadJob_;
  bool takePixelsAhead() const;  // true when pixels_ now holds the worker's drawing
  // What a worker drew for a request (null when the request gave it up or the worker was stopped);
  // clears the request.
  static std::shared_ptr<Texture2D> takeFromWorker(std::shared_future<std::shared_ptr<Texture2D>>& drawn,
                                                   std::shared_ptr<std::atomic<int>>& job);
  // The worker's drawing (top row first) and the part of it this picture is, until uploaded; the
  // rows of it already in the SDL texture.
  mutable SurfacePtr surface_;
  SDL_Rect surfaceRect_{0, 0, 0, 0};
  int uploadedRows_ = 0;
  void uploadSurfaceRows(int rows);
  void scanSurface();
  SDL_Texture* tex_ = nullptr;
  std::uint64_t texGeneration_ = 0;  // RenderContext generation tex_ was made in
  bool target_ = false;              // made as a render target (RenderTexture)
  mutable bool opaque_ = false;
  mutable bool opaqueKnown_ = false;  // a full apply defers the scan to the first question
  bool reportedFailure_ = false;
  std::uint64_t revision_ = 0;
  std::string label_;
  static constexpr int kHistory = 16;
  std::array<IntRect, kHistory> history_{};  // history_[rev % kHistory] is the rect of revision rev
  std::array<bool, kHistory> historyWhole_{};  // ... and whether it was an apply()
};

constexpr std::uint32_t Texture2D::pack8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

constexpr std::uint8_t Texture2D::alphaOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }

// Texture asset: a path, or {"path": "art/x.svg", "scale": 2}.
PI_DECLARE_ASSET(Texture2D)
template <> struct AssetLoader<Texture2D> {
  static std::shared_ptr<Texture2D> load(const std::string& fullPath, const nlohmann::json& spec, std::string& err);
};

}  // namespace engine
