// The SDL renderer every texture of the game is created on: the live Renderer's drawing renderer.
//
// SDL textures belong to one SDL_Renderer and die with it. Holders of textures keep the
// generation they were created in; a different generation means the renderer they were made on
// is gone (or replaced) and the handle must be neither used nor destroyed.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class RenderContext {
 public:
  static SDL_Renderer* renderer() { return renderer_; }  // null while no Renderer exists
  // The frame being drawn is under an opaque full-screen cover: what is drawn now does not show
  // as it is (the frame drawn ahead under it is checked against the first frame without it), so
  // vector art wanted at a new size goes to the art worker instead of being drawn here.
  static void setCovered(bool on) { covered_ = on; }
  static bool covered() { return covered_; }
  static std::uint64_t generation() { return generation_; }

  // A number that changes whenever the pixels of an SDL texture change (made, uploaded to, drawn
  // into), never given twice: two draws of the same texture with the same stamp show the same
  // pixels. Whoever changes a texture's pixels calls touchTexture; forgetTexture when it goes.
  static std::uint64_t textureStamp(SDL_Texture* t) {
    auto it = stamps_.find(t);
    return it == stamps_.end() ? 0 : it->second.stamp;
  }
  // All of the texture's pixels may have changed.
  static void touchTexture(SDL_Texture* t) { touch(t, nullptr); }
  // Only the pixels of `changed` (texture pixels, top-left origin) changed.
  static void touchTexture(SDL_Texture* t, const SDL_Rect& changed) { touch(t, &changed); }
  // The texture pixels that changed between two of its stamps (from < to; top-left origin, empty
  // when none did); false when that is not known (a whole change, or history no longer kept):
  // then treat every pixel as changed.
  static bool changedBetween(SDL_Texture* t, std::uint64_t from, std::uint64_t to, SDL_Rect& out) {
    out = {0, 0, 0, 0};
    auto it = stamps_.find(t);
    if (it == stamps_.end() || from == 0 || from > to || from < it->second.forgotten) return false;
    for (const Touch& k : it->second.recent) {
      if (k.stamp <= from || k.stamp > to) continue;
      if (!k.known) return false;
      if (k.rect.w <= 0 || k.rect.h <= 0) continue;
      if (out.w <= 0 || out.h <= 0) {
        out = k.rect;
        continue;
      }
      int x0 = std::min(out.x, k.rect.x), y0 = std::min(out.y, k.rect.y);
      int x1 = std::max(out.x + out.w, k.rect.x + k.rect.w), y1 = std::max(out.y + out.h, k.rect.y + k.rect.h);
      out = {x0, y0, x1 - x0, y1 - y0};
    }
    return true;
  }
  // Destroys an SDL texture of the live renderer. While a frame's draws are held for replay
  // (holdTextures), the texture goes only when they have been drawn.
  static void destroyTexture(SDL_Texture* t) {
    if (!t) return;
    stamps_.erase(t);
    if (holding_) held_.push_back(t);
    else SDL_DestroyTexture(t);
  }
  static void holdTextures(bool on) {
    holding_ = on;
    if (on) return;
    for (SDL_Texture* t : held_) SDL_DestroyTexture(t);
    held_.clear();
    for (Retired& r : heldRetired_) retired_.push_back(r);
    heldRetired_.clear();
  }

  // ---- textures let go, kept a moment for a picture of the same size ----
  // SDL makes a new streaming texture by allocating and clearing its pixels (5 ms for a
  // full-screen picture, nearly all of it first-touch page faults) and frees them on destroy
  // (1 ms). A level switch lets a level's pictures go and makes the next level's, often of the
  // same sizes: a large streaming ARGB texture let go is retired instead of destroyed, a new
  // texture of its size takes it (takeRetired, its old pixels to be overwritten whole before it
  // is drawn), and those nobody takes are destroyed one at a time (destroyRetired), never in the
  // frame that let them go. The holder stops using a retired texture at once, as after
  // destroyTexture; its stamp history goes with it.
  static constexpr size_t kRetireAtLeast = 1u << 20;  // smaller ones cost little to make
  static constexpr size_t kRetiredAtMost = 48u << 20;
  // Retires t (w x h streaming ARGB8888 of the live renderer); destroys it (later, see
  // destroyLater) when it is small or the retired ones already hold kRetiredAtMost.
  static void retireTexture(SDL_Texture* t, int w, int h) {
    if (!t) return;
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    if (bytes < kRetireAtLeast || retiredBytes() + bytes > kRetiredAtMost || !renderer_ || !(wanted_ && wanted_(w, h))) {
      destroyLater(t, bytes);
      return;
    }
    stamps_.erase(t);
    (holding_ ? heldRetired_ : retired_).push_back({t, w, h, generation_, true});
  }
  // Says which sizes a picture about to be made may have (the art worker's pictures in progress);
  // only textures of such a size are retired, the others are destroyed as before, so that the
  // retired ones never hold a second level's worth of memory.
  static void setRetireWanted(bool (*wanted)(int w, int h)) { wanted_ = wanted; }
  // A retired texture of exactly w x h, now the caller's (null when none).
  static SDL_Texture* takeRetired(int w, int h) {
    for (auto it = retired_.begin(); it != retired_.end(); ++it) {
      if (it->w != w || it->h != h || it->generation != generation_) continue;
      SDL_Texture* t = it->texture;
      retired_.erase(it);
      return t;
    }
    return nullptr;
  }
  // Gives the memory of one retired texture back to the system (its pages: it keeps its address
  // range and reads as zeros until its next picture is sent into it); false when every retired
  // one has given it back. Once a frame while a switch goes on (ArtPrefetch::pump), so that the
  // frame that lets a level go does not pay for it and a kept texture never raises the peak.
  static bool releaseRetiredPages() {
    for (Retired& r : retired_) {
      if (!r.pagesKept || r.generation != generation_) continue;
      r.pagesKept = false;
      releasePages(r.texture);
      return true;
    }
    return false;
  }
  // Destroys the retired texture retired first; false when there is none.
  static bool destroyRetired() {
    if (retired_.empty()) return false;
    Retired r = retired_.front();
    retired_.erase(retired_.begin());
    if (r.generation == generation_) SDL_DestroyTexture(r.texture);
    return true;
  }
  // ---- memory let go, freed over the next frames ----
  // Freeing a level's pictures costs about as much as making them (a full-screen picture's pixels
  // are 8 MB of pages to give back): the frame that lets a level go hands the large ones here, and
  // the frames after it free them a few at a time (freeLetGo, before anything new is sent to SDL,
  // so the old level's memory is gone before the new level's uploads need it). The holder stops
  // using them at once: a texture here is never drawn again (its stamp goes now, as with
  // destroyTexture), pixels here belong to no picture. Only the main thread (the one that made the
  // renderer) defers; another thread's memory, or a small texture, is freed at once.
  static constexpr size_t kLaterAtLeast = 64u << 10;
  static constexpr size_t kLaterAtMost = 96u << 20;  // more than that waiting: the oldest goes at once
  // Destroys t (of the live renderer, about `bytes` of pixels) in a frame after this one.
  static void destroyLater(SDL_Texture* t, size_t bytes) {
    if (!t) return;
    if (bytes < kLaterAtLeast || !renderer_ || std::this_thread::get_id() != renderThread_) {
      destroyTexture(t);
      return;
    }
    stamps_.erase(t);
    letGo_.push_back({t, generation_, nullptr, bytes, letGoRound_});
    boundLetGo();
  }
  // Frees `memory` (the last owner of pixels nobody uses any more, about `bytes` of them) in a
  // frame after this one; at once when small or on another thread than the main one.
  static void freeLater(std::shared_ptr<void> memory, size_t bytes) {
    if (!memory || bytes < kLaterAtLeast || !renderer_ || std::this_thread::get_id() != renderThread_) return;
    letGo_.push_back({nullptr, 0, std::move(memory), bytes, letGoRound_});
    boundLetGo();
  }
  // Once a frame (ArtPrefetch::pump): frees what frames before this one let go, oldest first, at
  // least one and more while one as dear as the last still fits before `until`; ends this frame's
  // round. True when something
  // let go before this frame is still waiting (what this frame let go waits for the next).
  static bool freeLetGo(std::chrono::steady_clock::time_point until) {
    size_t i = 0;
    auto now = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration last{};
    while (i < letGo_.size() && letGo_[i].round != letGoRound_) {
      // The next one begins only if one as dear as the last still fits.
      if (i > 0 && now + last > until) break;
      release(letGo_[i++]);
      const auto then = std::chrono::steady_clock::now();
      last = then - now;
      now = then;
    }
    letGo_.erase(letGo_.begin(), letGo_.begin() + static_cast<std::ptrdiff_t>(i));
    const bool older = !letGo_.empty() && letGo_.front().round != letGoRound_;
    ++letGoRound_;
    return older;
  }
  // Ends this frame's round without freeing anything (a frame with no time for it).
  static void endLetGoRound() { ++letGoRound_; }
  // How many let-go textures and buffers wait to be freed, and their bytes.
  static size_t letGoCount() { return letGo_.size(); }
  static size_t letGoBytes() {
    size_t n = 0;
    for (const LetGo& g : letGo_) n += g.bytes;
    return n;
  }
  // Frees every one now (a renderer going, a test).
  static void freeAllLetGo() {
    for (LetGo& g : letGo_) release(g);
    letGo_.clear();
  }

  static size_t retiredBytes() {
    size_t n = 0;
    for (const Retired& r : retired_) n += static_cast<size_t>(r.w) * r.h * 4;
    for (const Retired& r : heldRetired_) n += static_cast<size_t>(r.w) * r.h * 4;
    return n;
  }

 private:
  friend class Renderer;
  struct Touch {
    std::uint64_t stamp = 0;
    SDL_Rect rect{};
    bool known = false;  // false: the whole texture
  };
  struct Stamps {
    std::uint64_t stamp = 0;
    std::uint64_t forgotten = 0;  // changes since a stamp below this one are not known
    std::array<Touch, 8> recent{};
    unsigned next = 0;
  };
  static void touch(SDL_Texture* t, const SDL_Rect* changed) {
    if (!t) return;
    auto [it, fresh] = stamps_.try_emplace(t);
    Stamps& s = it->second;
    // A texture made where a destroyed one was has nothing to compare with the old one's stamps.
    if (fresh) s.forgotten = lastStamp_ + 1;
    s.stamp = ++lastStamp_;
    Touch& slot = s.recent[s.next++ % s.recent.size()];
    s.forgotten = std::max(s.forgotten, slot.stamp);
    slot = {s.stamp, changed ? *changed : SDL_Rect{}, changed != nullptr};
  }
  // A retired texture's pixels are all overwritten before it is drawn again: their memory goes
  // back to the system while it waits (render_context.cpp), so that keeping it costs no memory;
  // the next picture's rows take fresh pages as they are sent.
  static void releasePages(SDL_Texture* t);
  struct Retired {
    SDL_Texture* texture;
    int w, h;
    std::uint64_t generation;
    bool pagesKept = true;  // its pixels' memory not given back yet (releaseRetiredPages)
  };
  struct LetGo {
    SDL_Texture* texture;
    std::uint64_t generation;
    std::shared_ptr<void> memory;
    size_t bytes;
    std::uint64_t round;  // the frame it was let go in (freeLetGo's count)
  };
  static void release(LetGo& g) {
    if (g.texture && g.generation == generation_) destroyTexture(g.texture);
    g.texture = nullptr;
    g.memory.reset();
  }
  static void boundLetGo() {
    while (letGoBytes() > kLaterAtMost) {
      release(letGo_.front());
      letGo_.erase(letGo_.begin());
    }
  }
  static void bind(SDL_Renderer* r) {
    // What waits to be freed goes now; textures of the renderer going are destroyed with it.
    freeAllLetGo();
    renderThread_ = std::this_thread::get_id();
    // Retired textures die with the renderer they were made on.
    for (Retired& k : heldRetired_) retired_.push_back(k);
    heldRetired_.clear();
    while (destroyRetired()) {
    }
    renderer_ = r;
    ++generation_;
  }
  static inline SDL_Renderer* renderer_ = nullptr;
  static inline bool covered_ = false;
  static inline std::uint64_t generation_ = 1;
  static inline std::unordered_map<SDL_Texture*, Stamps> stamps_;
  static inline std::uint64_t lastStamp_ = 0;
  static inline bool holding_ = false;
  static inline std::vector<SDL_Texture*> held_;
  static inline std::vector<Retired> retired_, heldRetired_;
  static inline bool (*wanted_)(int, int) = nullptr;
  static inline std::vector<LetGo> letGo_;
  static inline std::uint64_t letGoRound_ = 0;
  static inline std::thread::id renderThread_;
};

}  // namespace engine
