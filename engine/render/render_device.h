// Thin drawing layer over one SDL_Renderer, shared by the world renderers and the UI.
// Coordinates are frame pixels with the origin at the TOP-left (SDL's convention); callers that
// think in screen space (origin bottom-left, y up) flip with toFrame().
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Flat-colour triangles in frame pixels that their owner never changes once made (the finished
// pieces of a line that is still growing). A recorded frame holds them by reference and knows
// them by their serial number, so they cost a frame neither a copy nor a hash of their bytes.
struct SharedTriangles {
  SharedTriangles(std::vector<SDL_Vertex> v, std::vector<int> i);
  const std::vector<SDL_Vertex> verts;
  const std::vector<int> indices;
  const std::uint64_t serial;  // never the same twice in a run
  const SDL_FRect box;         // what the indexed vertices span ({0, 0, -1, -1}: nothing)
};

// One drawing call as it reaches the frame, kept whole (texture and the version of its pixels,
// blend mode, tint, geometry) so that two frames can be told apart call by call, and replayed.
struct DrawCall {
  enum class Kind : std::uint8_t { Geometry, Copy, Fill };
  Kind kind = Kind::Fill;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Texture* tex = nullptr;
  std::uint64_t texStamp = 0;  // RenderContext::textureStamp(tex) when recorded
  SDL_Color color{255, 255, 255, 255};  // Copy: colour and alpha mod; Fill: the colour
  SDL_Rect src{};                       // Copy: texture pixels
  SDL_FRect dst{};                      // Copy, Fill: frame pixels
  std::vector<SDL_Vertex> verts;        // Geometry
  std::vector<int> indices;
  std::shared_ptr<const SharedTriangles> shared;  // Geometry kept by its owner (verts, indices empty)
  IntRect bounds;      // frame pixels it may touch (top-left origin), rounded outwards
  std::uint64_t hash = 0;
  std::uint64_t shape = 0;  // the hash without texStamp: the same draw, maybe of other pixels
  // A blended copy that changes size, drawn from a copy made at its size (RenderDevice::replay):
  // then it comes out the same clipped or whole.
  bool scaledAhead = false;
};

// Blends `color` (straight alpha, 0 < a < 255) over the ARGB8888 pixels of `rect` in `surface`,
// to the byte what SDL's software renderer does for a blended fill: each channel becomes
// s * (255 - a) / 255 + c * a / 255 (alpha: s * (255 - a) / 255 + a), divisions rounding down.
void blendFillArgb8888(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);

class RenderDevice {
 public:
  RenderDevice() = default;
  // `target` is the surface a software renderer draws into, when the device may write its pixels
  // itself (a see-through fill, which SDL blends a channel at a time); null leaves it all to SDL.
  explicit RenderDevice(SDL_Renderer* r, int w, int h, SDL_Surface* target = nullptr)
      : r_(r), w_(w), h_(h), target_(target), scaled_(r ? std::make_shared<ScaledCopies>() : nullptr) {}

  SDL_Renderer* sdl() const { return r_; }
  int width() const { return w_; }   // frame size in pixels
  int height() const { return h_; }
  // Screen point (origin bottom-left) to frame pixel (origin top-left).
  Vec2 toFrame(Vec2 screen) const { return {screen.x, static_cast<float>(h_) - screen.y}; }

  // Draws triangles; `tex` may be null for flat colour. Returns false (and logs once) on failure.
  bool drawTriangles(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices);
  // Flat-colour triangles that stay as they are (see SharedTriangles); null or empty draws nothing.
  bool drawTriangles(const std::shared_ptr<const SharedTriangles>& tris);
  // A textured quad: corners in frame pixels (order: top-left, top-right, bottom-right, bottom-left)
  // and their texture coordinates (0..1), tinted by `color`.
  bool drawQuad(SDL_Texture* tex, const Vec2 corners[4], const Vec2 uv[4], Color color);
  // An axis-aligned flat rectangle in frame pixels.
  bool fillRect(const Rect& frameRect, Color color);
  // A plain copy of the texture pixels `src` onto the frame pixels `dst`, tinted by `color`, in the
  // texture's own blend mode.
  bool copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, Color color);

  // While `into` is set, calls that would draw on the frame (not on a render texture) are appended
  // to it instead; replay() draws them later. Null draws at once again.
  void record(std::vector<DrawCall>* into) { record_ = into; }
  bool recording() const { return record_ != nullptr; }
  // Draws a recorded call on the frame (inside the renderer's clip rectangle, if any).
  bool replay(const DrawCall& c);
  // Readies what replay(c) will draw from (a scaled copy's picture at its size), kept for
  // kPreparedFrames frames even if nothing draws it; true when something was made.
  bool prepare(const DrawCall& c);
  static constexpr int kPreparedFrames = 30;
  // Scaled copies larger than this (pixels) go at the end of the frame that drew them, unless prepared.
  static constexpr long long kKeptPixels = 512 * 512;
  // A frame was drawn: the scaled copies that neither it nor the one before drew go (large ones:
  // those it drew too).
  void endFrame();
  size_t scaledCopies() const { return scaled_ ? scaled_->entries.size() : 0; }
  // Lets the scaled copies go (before their renderer goes).
  void dropScaledCopies();

 private:
  bool recordingFrame() const;
  void push(DrawCall&& c);
  bool blendFillOnTarget(const DrawCall& c);
  SDL_Texture* scaledCopy(const DrawCall& c, bool make);

  // Pictures drawn at another size than their own, kept at that size while they are drawn so:
  // SDL's software renderer scales a blended copy into a picture of the destination size and then
  // blends that in (every frame); the same picture made once and blended one to one is the same
  // pixels, in a quarter of the time, and clips exactly.
  struct ScaledCopies {
    struct Entry {
      SDL_Texture* from;
      std::uint64_t stamp;
      SDL_Rect src;
      int w, h;
      SDL_Texture* copy;
      std::uint64_t used;  // the frame that drew it last
    };
    std::vector<Entry> entries;
    std::uint64_t frame = 0;
  };

  SDL_Renderer* r_ = nullptr;
  int w_ = 0, h_ = 0;
  SDL_Surface* target_ = nullptr;
  std::vector<DrawCall>* record_ = nullptr;
  std::shared_ptr<ScaledCopies> scaled_;  // shared by copies of the device
};

}  // namespace engine
