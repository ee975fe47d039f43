#include "engine/render/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/core/engine_config.h"
#include "engine/render/device_frame.h"
#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/polygon_clip.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/warm_pacer.h"

namespace engine {

namespace {

std::runtime_error sdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

// True when the call draws the same pixels clipped as whole: fills, flat triangles, copies one to
// one on whole pixels and copies drawn from a copy at their size. (A scaled copy or a textured
// mesh does not come out exactly the same when SDL clips it.)
bool exactWhenClipped(const DrawCall& c) {
  return c.kind == DrawCall::Kind::Fill || (c.kind == DrawCall::Kind::Geometry && !c.tex) || c.scaledAhead ||
         (c.kind == DrawCall::Kind::Copy && c.src.w == c.dst.w && c.src.h == c.dst.h && c.dst.x == std::floor(c.dst.x) &&
          c.dst.y == std::floor(c.dst.y));
}

}  // namespace

Renderer::Renderer(const EngineConfig& cfg)
    : width_(std::max(1, cfg.device.width)), height_(std::max(1, cfg.device.height)), profile_(cfg.device) {
  frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!frame_) throw sdlFailure("cannot create the frame surface");
  soft_.reset(SDL_CreateSoftwareRenderer(frame_.get()));
  if (!soft_) throw sdlFailure("cannot create the software renderer");
  device_ = RenderDevice(soft_.get(), width_, height_, frame_.get());
  if (!cfg.headless) openWindow(cfg.title);
  RenderContext::bind(soft_.get());
}

Renderer::~Renderer() {
  device_.record(nullptr);
  device_.dropScaledCopies();
  RenderContext::holdTextures(false);
  // Textures made on our renderer die with it; tell their holders before it goes.
  if (RenderContext::renderer() == soft_.get()) RenderContext::bind(nullptr);
  window_.reset();
  soft_.reset();
  frame_.reset();
}

void Renderer::openWindow(const std::string& title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlFailure("cannot start SDL video");
  video_.on = true;
  // Without a display SDL falls back to drivers that show nothing; a window nobody sees is no
  // window. Asking for such a driver by name (SDL_VIDEODRIVER) still gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy" || name == "evdev") && !(asked && name == asked))
    throw std::runtime_error("no display (SDL chose the '" + name + "' video driver)");
  // As large as the desktop allows (90% of the usable height), keeping the device's aspect.
  int ww = width_ / 2, wh = height_ / 2;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    wh = static_cast<int>(usable.h * 0.9);
    ww = static_cast<int>(static_cast<long long>(wh) * width_ / height_);
    if (ww > usable.w * 0.9) {
      ww = static_cast<int>(usable.w * 0.9);
      wh = static_cast<int>(static_cast<long long>(ww) * height_ / width_);
    }
  }
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(ww, 64),
                                 std::max(wh, 64), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw sdlFailure("cannot open a window");
  // The frame is drawn in software; the window only shows it. Its own surface (shared memory on
  // X11) does that without bringing up an OpenGL stack, which costs more to start than a frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifndef __EMSCRIPTEN__
  if (!SDL_GetWindowSurface(window_.get())) throw sdlFailure("cannot get the window's surface");
#endif
}

void Renderer::drawWorld(World& world) {
  SDL_Renderer* r = soft_.get();
  SDL_SetRenderTarget(r, nullptr);  // a render texture left bound must not receive the frame
  // The frame's draws are recorded, then drawn where they changed (finishFrame); the textures
  // they name stay alive until then.
  calls_.clear();
  device_.record(&calls_);
  RenderContext::holdTextures(true);
  recordWorld(world);
}

void Renderer::recordWorld(World& world) {
  CameraView view = Camera::currentView();
  view.screenWidth = width_;
  view.screenHeight = height_;
  Affine2 toFrame = view.worldToFrame();

  // ---- gather the world renderers and lenses of active objects, in hierarchy order ----
  items_.clear();
  masks_.clear();
  int sequence = 0;
  auto visit = [&](auto& self, GameObject& g) -> void {
    if (!g.activeSelf()) return;
    for (const auto& c : g.components()) {
      if (!c->enabled()) continue;
      if (auto* wr = dynamic_cast<WorldRenderer*>(c.get())) {
        items_.push_back({wr, wr->sortingLayer, wr->sortingOrder, g.transform().position().z, sequence++});
      } else if (auto* m = dynamic_cast<SpriteMask*>(c.get())) {
        // A lens squashed to nothing covers nothing (and would break the clipping's wedges).
        MaskShape shape = m->frameShape(toFrame);
        if (clip::signedArea(shape.polygon) > 1.0f) masks_.push_back(std::move(shape));
      }
    }
    for (const auto& ch : g.children()) self(self, *ch);
  };
  for (const auto& root : world.currentScene().roots()) visit(visit, *root);
  for (const auto& root : world.persistentScene().roots()) visit(visit, *root);

  // ---- world, back to front ----
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther (larger z) first
    return a.sequence < b.sequence;
  });
  DrawContext ctx{device_, toFrame, view.pixelsPerUnit(), masks_};
  // ---- background: the camera's colour, unless an opaque picture covers the whole frame ----
  if (items_.empty() || !items_.front().renderer->coversFrame(ctx)) {
    Color bg = view.background;
    bg.a = 1;
    device_.fillRect({0, 0, static_cast<float>(width_), static_cast<float>(height_)}, bg);
  }
  for (const Item& it : items_) it.renderer->draw(ctx);
}

bool Renderer::drawAheadUnderCover(World& world, const std::function<void()>& drawUi,
                                   std::chrono::steady_clock::time_point until) {
  if (!cacheFrames_ || aheadReady_) return false;
  SDL_Renderer* r = soft_.get();
  SDL_SetRenderTarget(r, nullptr);
  std::vector<DrawCall> ahead;
  device_.record(&ahead);
  RenderContext::holdTextures(true);  // what the calls name lives until they are drawn
  recordWorld(world);
  drawUi();
  device_.record(nullptr);
  bool made = false;
  for (const DrawCall& c : ahead) {
    if (!c.scaledAhead) continue;
    if (made && std::chrono::steady_clock::now() >= until) break;
    if (device_.prepare(c)) made = true;
  }
  if (!made) {
    // Everything it draws from is ready: the frame under the cover is drawn and kept, a band of
    // rows a frame; what changed in the rows drawn before is drawn again from this frame's calls.
    const size_t n = static_cast<size_t>(frame_->pitch / 4) * frame_->h;
    std::vector<IntRect> redo;
    if (underVeil_.size() != n || (aheadRows_ > 0 && !damage(aheadCalls_, ahead, redo))) {
      aheadRows_ = 0;  // from the top
      redo.clear();
      if (underVeil_.size() != n) underVeil_.resize(n);  // not cleared: each row is written before it is read
    }
    // The band's edges move off what SDL does not draw the same clipped (they would show a seam).
    const auto bandStart = std::chrono::steady_clock::now();
    int rows = (height_ + kAheadFirstBands - 1) / kAheadFirstBands;
    if (const double msPerRow = *std::max_element(aheadMsPerRow_.begin(), aheadMsPerRow_.end()); msPerRow > 0) {
      const double leftMs = std::chrono::duration<double, std::milli>(until - bandStart).count();
      rows = static_cast<int>(std::min<double>(height_ / kAheadMaxShare, kAheadAim * std::max(leftMs, kAheadMinMs) / msPerRow));
    }
    rows = std::max(rows, kAheadMinRows);
    int top = aheadRows_, bottom = std::min(height_, aheadRows_ + rows);
    for (bool moved = true; moved;) {
      moved = false;
      for (const DrawCall& c : ahead) {
        if (exactWhenClipped(c)) continue;
        const int y0 = c.bounds.y, y1 = c.bounds.y + c.bounds.h;
        if (y0 < top && y1 > top) top = std::max(0, y0), moved = true;
        if (y0 < bottom && y1 > bottom) bottom = std::min(height_, y1), moved = true;
      }
    }
    redo.push_back({0, top, width_, bottom - top});
    replayIn(redo, ahead);
    SDL_RenderFlush(r);
    keepUnderVeil(redo);
    // What a row cost, this band's redone rows included (they cost as much, and come again
    // while things move under the cover). A band that drew nothing new teaches nothing.
    int drawn = 0;
    for (const IntRect& d : redo) drawn += d.h;
    if (drawn > 0) {
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bandStart).count();
      aheadMsPerRow_[aheadNext_] = ms / drawn;
      aheadNext_ = (aheadNext_ + 1) % aheadMsPerRow_.size();
    }
    aheadRows_ = bottom;
    aheadCalls_ = std::move(ahead);
    lastGeneration_ = RenderContext::generation();
    if (aheadRows_ >= height_) {
      lastUnderVeil_ = std::move(aheadCalls_);
      aheadCalls_.clear();
      haveUnderVeil_ = true;
      aheadReady_ = true;
    }
  }
  RenderContext::holdTextures(false);
  return true;
}

bool Renderer::warmWorld(World& world, std::chrono::steady_clock::time_point until, bool worked) {
  CameraView view = Camera::currentView();
  view.screenWidth = width_;
  view.screenHeight = height_;
  const std::vector<MaskShape> noMasks;
  DrawContext ctx{device_, view.worldToFrame(), view.pixelsPerUnit(), noMasks};
  bool done = false;
  auto visit = [&](auto& self, GameObject& g) -> void {
    if (done || !g.activeSelf()) return;
    for (const auto& c : g.components()) {
      if (!c->enabled()) continue;
      auto* wr = dynamic_cast<WorldRenderer*>(c.get());
      if (!wr) continue;
      WarmPacer::Piece piece(typeid(*wr), until, worked);
      if (!piece.begin()) {
        done = true;  // the next covered frame goes on from the start
        return;
      }
      if (wr->warm(ctx)) {
        piece.did();
        worked = true;
      }
    }
    for (const auto& ch : g.children()) self(self, *ch);
  };
  for (const auto& root : world.currentScene().roots()) visit(visit, *root);
  for (const auto& root : world.persistentScene().roots()) visit(visit, *root);
  return worked;
}

void Renderer::finishFrame(bool covered) {
  SDL_Renderer* r = soft_.get();
  if (!device_.recording()) {
    // A frame drawn without drawWorld was drawn as it came; the next one is drawn whole.
    drawDeviceFeatures(device_, profile_, height_);
    haveLast_ = false;
    // (The frames under a cover are drawn so: the frame drawn ahead under it stays.)
    if (!covered) haveUnderVeil_ = false, aheadReady_ = false, aheadRows_ = 0;
    lastVeilHash_ = 0;
    lastCovered_ = covered;
    SDL_RenderFlush(r);
    device_.endFrame();
    drawnOnce_ = true;
    RenderContext::holdTextures(false);
    if (window_) present();
    return;
  }
  // What the phone draws over everything (notch, gesture bar).
  drawDeviceFeatures(device_, profile_, height_);
  device_.record(nullptr);
  aheadReady_ = false;
  aheadRows_ = 0;
  aheadCalls_.clear();

  std::vector<IntRect> rects;
  if (drawUnderVeil(covered)) {
    if (verifyCache_) verifyFrame();
  } else if (!cacheFrames_ || !haveLast_ || lastGeneration_ != RenderContext::generation() ||
             !damage(lastCalls_, calls_, rects)) {
    replayAll();
    lastRedrawn_ = 1;
  } else {
    replayIn(rects, calls_);
    lastRedrawn_ = shareOf(rects);
    if (verifyCache_) verifyFrame();
  }
  lastCalls_.swap(calls_);
  haveLast_ = true;
  lastGeneration_ = RenderContext::generation();
  SDL_RenderFlush(r);
  device_.endFrame();
  drawnOnce_ = true;
  RenderContext::holdTextures(false);
  if (window_) present();
}

void Renderer::verifyFrame() {
  // The same frame drawn whole must come out the same.
  SDL_Renderer* r = soft_.get();
  SDL_RenderFlush(r);
  const auto* px = static_cast<const std::uint32_t*>(frame_->pixels);
  size_t n = static_cast<size_t>(frame_->pitch / 4) * frame_->h;
  check_.assign(px, px + n);
  replayAll();
  SDL_RenderFlush(r);
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (size_t i = 0; i < n; ++i)
    if (px[i] != check_[i]) {
      int x = static_cast<int>(i % (frame_->pitch / 4)), y = static_cast<int>(i / (frame_->pitch / 4));
      x0 = std::min(x0, x); y0 = std::min(y0, y);
      x1 = std::max(x1, x); y1 = std::max(y1, y);
    }
  if (x1 >= 0) {
    if (cacheMismatches_ == 0)
      log::error("render: the frame cache drew a frame that differs from the whole frame in ({}, {})-({}, {})", x0, y0, x1, y1);
    ++cacheMismatches_;
  }
}

bool Renderer::drawUnderVeil(bool covered) {
  // The topmost see-through fill over the whole frame.
  size_t veil = calls_.size();
  for (size_t i = calls_.size(); i-- > 0;) {
    const DrawCall& c = calls_[i];
    if (c.kind == DrawCall::Kind::Fill && c.color.a < 255 && c.dst.x <= 0 && c.dst.y <= 0 && c.dst.x + c.dst.w >= width_ &&
        c.dst.y + c.dst.h >= height_) {
      veil = i;
      break;
    }
  }
  const std::uint64_t veilHash = veil < calls_.size() ? calls_[veil].hash : 0;
  const std::uint64_t lastVeil = lastVeilHash_;
  const bool wasCovered = lastCovered_;
  lastVeilHash_ = veilHash;
  lastCovered_ = covered;
  SDL_Renderer* r = soft_.get();
  auto* px = static_cast<std::uint32_t*>(frame_->pixels);
  const size_t n = static_cast<size_t>(frame_->pitch / 4) * frame_->h;
  std::vector<IntRect> rects;
  if (cacheFrames_ && veil == calls_.size() && (lastVeil != 0 || wasCovered) && haveUnderVeil_ && underVeil_.size() == n &&
      lastGeneration_ == RenderContext::generation() && damage(lastUnderVeil_, calls_, rects)) {
    // The colour went (the fade's end), or the cover went at once (the one between two levels):
    // the frame is the kept one under it, with what changed.
    std::memcpy(px, underVeil_.data(), n * sizeof(std::uint32_t));
    replayIn(rects, calls_);
    lastRedrawn_ = shareOf(rects);
    haveUnderVeil_ = false;
    KeptFrame().swap(underVeil_);
    lastUnderVeil_.clear();
    return true;
  }
  // No such colour, the same as last frame (a popup's dim), or one that was not there last frame
  // (it may stay as it is: keeping the frame under it costs an 8 MB copy, worth it only while the
  // colour changes from frame to frame): the usual path draws what changed. A colour that takes
  // the place of an opaque cover is the cover fading out: it changes from frame to frame, and
  // what it shows must be drawn whole anyway.
  if (!cacheFrames_ || veil == calls_.size() || veilHash == lastVeil || (lastVeil == 0 && !wasCovered)) {
    haveUnderVeil_ = false;
    KeptFrame().swap(underVeil_);  // 8 MB a phone frame: not kept when not used
    lastUnderVeil_.clear();
    return false;
  }
  std::vector<DrawCall> under(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(veil));
  const bool kept = haveUnderVeil_ && underVeil_.size() == n && lastGeneration_ == RenderContext::generation() &&
                    damage(lastUnderVeil_, under, rects);
  SDL_RenderSetClipRect(r, nullptr);
  if (kept) {
    std::memcpy(px, underVeil_.data(), n * sizeof(std::uint32_t));
    replayIn(rects, under);
    SDL_RenderFlush(r);
    keepUnderVeil(rects);  // only what was drawn again goes back into the kept frame
  } else {
    for (const DrawCall& c : under) device_.replay(c);
    SDL_RenderFlush(r);
    underVeil_.assign(px, px + n);
  }
  lastUnderVeil_ = std::move(under);
  haveUnderVeil_ = true;
  lastRedrawn_ = 1;  // the colour over the whole frame is drawn again
  for (size_t i = veil; i < calls_.size(); ++i) device_.replay(calls_[i]);
  return true;
}

double Renderer::shareOf(const std::vector<IntRect>& rects) const {
  long long area = 0;
  for (const IntRect& d : rects) area += static_cast<long long>(d.w) * d.h;
  return static_cast<double>(area) / (static_cast<double>(width_) * height_);
}

void Renderer::replayIn(const std::vector<IntRect>& rects, const std::vector<DrawCall>& calls) {
  SDL_Renderer* r = soft_.get();
  for (const IntRect& d : rects) {
    SDL_Rect clip{d.x, d.y, d.w, d.h};
    SDL_RenderSetClipRect(r, &clip);
    for (const DrawCall& c : calls)
      if (c.bounds.meets(d)) device_.replay(c);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

void Renderer::keepUnderVeil(const std::vector<IntRect>& rects) {
  const auto* px = static_cast<const std::uint32_t*>(frame_->pixels);
  const size_t stride = static_cast<size_t>(frame_->pitch / 4);
  for (const IntRect& d : rects)
    for (int y = d.y; y < d.y + d.h; ++y) {
      const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(d.x);
      std::memcpy(underVeil_.data() + at, px + at, static_cast<size_t>(d.w) * sizeof(std::uint32_t));
    }
}

void Renderer::replayAll() {
  SDL_RenderSetClipRect(soft_.get(), nullptr);
  for (const DrawCall& c : calls_) device_.replay(c);
}

bool Renderer::damage(const std::vector<DrawCall>& before, const std::vector<DrawCall>& now,
                      std::vector<IntRect>& out) const {
  // Calls are matched by their hash, in order; a pixel that no unmatched call touches shows the
  // same calls in the same order as last frame, so it keeps its colour. A matched call that
  // moved before another one it was after (a change of order) draws everything again.
  std::unordered_map<std::uint64_t, std::vector<size_t>> byHash;
  byHash.reserve(before.size());
  for (size_t i = 0; i < before.size(); ++i) byHash[before[i].hash].push_back(i);
  std::unordered_map<std::uint64_t, size_t> taken;
  std::vector<char> matched(before.size(), 0);
  std::vector<long long> partner(now.size(), -1);  // the call of last frame each one is matched to
  for (size_t j = 0; j < now.size(); ++j) {
    const DrawCall& c = now[j];
    auto it = byHash.find(c.hash);
    size_t& k = taken[c.hash];
    if (it != byHash.end() && k < it->second.size()) {
      size_t i = it->second[k++];
      partner[j] = static_cast<long long>(i);
      matched[i] = 1;
    }
  }
  // A copy drawn one to one as last frame, of a texture whose pixels changed in a known
  // rectangle (a picture painted a little each frame), changed only where that rectangle lands.
  auto oneToOne = [](const DrawCall& c) {
    return c.kind == DrawCall::Kind::Copy && c.tex && c.src.w == c.dst.w && c.src.h == c.dst.h &&
           c.dst.x == std::floor(c.dst.x) && c.dst.y == std::floor(c.dst.y);
  };
  std::unordered_map<std::uint64_t, std::vector<size_t>> byShape;
  for (size_t i = 0; i < before.size(); ++i)
    if (!matched[i] && oneToOne(before[i])) byShape[before[i].shape].push_back(i);
  std::vector<IntRect> changed;
  for (size_t j = 0; j < now.size(); ++j) {
    if (partner[j] >= 0) continue;
    const DrawCall& c = now[j];
    auto it = oneToOne(c) ? byShape.find(c.shape) : byShape.end();
    if (it == byShape.end() || it->second.empty()) {
      changed.push_back(c.bounds);
      continue;
    }
    size_t i = it->second.front();
    it->second.erase(it->second.begin());
    partner[j] = static_cast<long long>(i);
    matched[i] = 1;
    SDL_Rect t;
    if (!RenderContext::changedBetween(c.tex, before[i].texStamp, c.texStamp, t)) {
      changed.push_back(c.bounds);
      continue;
    }
    const int x0 = std::max(t.x, c.src.x), y0 = std::max(t.y, c.src.y);
    const int x1 = std::min(t.x + t.w, c.src.x + c.src.w), y1 = std::min(t.y + t.h, c.src.y + c.src.h);
    if (x1 <= x0 || y1 <= y0) continue;  // nothing of what is shown changed
    const int fx = static_cast<int>(c.dst.x) - c.src.x, fy = static_cast<int>(c.dst.y) - c.src.y;
    IntRect r{fx + x0, fy + y0, x1 - x0, y1 - y0};
    const int cx0 = std::max(r.x, 0), cy0 = std::max(r.y, 0);
    const int cx1 = std::min(r.x + r.w, width_), cy1 = std::min(r.y + r.h, height_);
    if (cx1 > cx0 && cy1 > cy0) changed.push_back({cx0, cy0, cx1 - cx0, cy1 - cy0});
  }
  long long last = -1;
  for (long long i : partner) {
    if (i < 0) continue;
    if (i < last) return false;
    last = i;
  }
  for (size_t i = 0; i < before.size(); ++i)
    if (!matched[i]) changed.push_back(before[i].bounds);
  // Disjoint rectangles: each one absorbs those it meets.
  out.clear();
  auto add = [&](IntRect r) {
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t j = 0; j < out.size(); ++j) {
        if (r.meets(out[j])) {
          r = IntRect::unite(r, out[j]);
          out.erase(out.begin() + static_cast<long>(j));
          grew = true;
          break;
        }
      }
    }
    out.push_back(r);
  };
  for (const IntRect& r : changed)
    if (!r.empty()) add(r);
  // A call that does not draw the same clipped is drawn whole where a rectangle cuts it, the
  // rectangle grown to hold it.
  for (bool grew = true; grew && out.size() <= 32;) {
    grew = false;
    for (const DrawCall& c : now) {
      if (exactWhenClipped(c)) continue;
      for (const IntRect& r : out)
        if (c.bounds.meets(r) && !c.bounds.inside(r)) {
          add(c.bounds);
          grew = true;
          break;
        }
      if (grew) break;
    }
  }
  if (out.size() > 32) return false;  // scattered all over: one whole frame is cheaper
  long long area = 0;
  for (const IntRect& r : out) area += static_cast<long long>(r.w) * r.h;
  return area * 10 < static_cast<long long>(width_) * height_ * 7;  // most of the frame: draw it whole
}

SDL_FRect Renderer::letterbox(float outW, float outH) const {
  float s = std::min(outW / width_, outH / height_);
  float w = width_ * s, h = height_ * s;
  return {(outW - w) * 0.5f, (outH - h) * 0.5f, w, h};
}

#ifdef __EMSCRIPTEN__
// In a browser the window's own surface is made at the page's CSS size and drawn into the top-left
// corner of a canvas that holds device pixels (twice as many each way on a phone), so the frame
// goes to the canvas directly instead: its bytes put in the canvas' R, G, B, A order, always
// opaque, and scaled by the browser (smoothly) when the canvas holds another number of pixels.
void Renderer::present() {
  int cw = 0, ch = 0;
  if (emscripten_get_canvas_element_size("#canvas", &cw, &ch) != EMSCRIPTEN_RESULT_SUCCESS || cw <= 0 || ch <= 0)
    return;  // no canvas on the page (yet): nothing to show the frame on
  SDL_FRect box = letterbox(static_cast<float>(cw), static_cast<float>(ch));
  canvasBytes_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  std::uint32_t* out = canvasBytes_.data();
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(frame_->pixels) +
                                                             static_cast<size_t>(y) * frame_->pitch);
    for (int x = 0; x < width_; ++x) {
      std::uint32_t p = row[x];  // 0xAARRGGBB -> bytes R, G, B, 255
      *out++ = 0xff000000u | ((p & 0xffu) << 16) | (p & 0xff00u) | ((p >> 16) & 0xffu);
    }
  }
  // clang-format off
  int shown = EM_ASM_INT({
    var canvas = Module["canvas"];
    if (!canvas) return 0;
    if (Module.piCanvas !== canvas) {
      Module.piContext2d = canvas.getContext("2d", {alpha: false});
      Module.piCanvas = canvas;
    }
    var ctx = Module.piContext2d;
    if (!ctx) return 0;
    var w = $1;
    var h = $2;
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, w * h * 4), w, h);
    if (canvas.width === w && canvas.height === h) {
      ctx.putImageData(image, 0, 0);
      return 1;
    }
    var frame = Module.piFrameCanvas;
    if (!frame || frame.width !== w || frame.height !== h) {
      frame = Module.piFrameCanvas = document.createElement("canvas");
      frame.width = w;
      frame.height = h;
      Module.piFrameContext2d = frame.getContext("2d", {alpha: false});
    }
    Module.piFrameContext2d.putImageData(image, 0, 0);
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = "high";
    ctx.drawImage(frame, $3, $4, $5, $6);
    return 1;
  }, canvasBytes_.data(), width_, height_, box.x, box.y, box.w, box.h);
  // clang-format on
  if (!shown) {
    static bool logged = false;
    if (!logged) log::error("render: the page's canvas has no 2D context; the frame is not shown");
    logged = true;
  }
}
#else
void Renderer::present() {
  SDL_Surface* out = SDL_GetWindowSurface(window_.get());  // remade by SDL when the window was resized
  if (!out) {
    static bool logged = false;
    if (!logged) log::error("render: no window surface: {}", SDL_GetError());
    logged = true;
    return;
  }
  SDL_FRect box = letterbox(static_cast<float>(out->w), static_cast<float>(out->h));
  SDL_Rect dst{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
               std::max(1, static_cast<int>(std::lround(box.w))), std::max(1, static_cast<int>(std::lround(box.h)))};
  SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
  int failed;
  if (out->format->format == SDL_PIXELFORMAT_RGB888 || out->format->format == SDL_PIXELFORMAT_ARGB8888) {
    // The same bytes seen in the window's format, so SDL scales them smoothly in one pass.
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(frame_->pixels, width_, height_, 32, frame_->pitch,
                                                       out->format->format));
    failed = view ? SDL_SoftStretchLinear(view.get(), nullptr, out, &dst) : -1;
  } else {
    failed = SDL_BlitScaled(frame_.get(), nullptr, out, &dst);
  }
  if (failed != 0 || SDL_UpdateWindowSurface(window_.get()) != 0) {
    static bool logged = false;
    if (!logged) log::error("render: cannot show the frame: {}", SDL_GetError());
    logged = true;
    return;
  }
  static bool firstShown = false;  // the start-up benchmark waits for this line
  if (!firstShown) log::info("window: first frame shown");
  firstShown = true;
}
#endif

Vec2 Renderer::windowToScreen(int wx, int wy) const {
  if (!window_) return {static_cast<float>(wx), static_cast<float>(height_ - wy)};
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  SDL_FRect box = letterbox(static_cast<float>(ww), static_cast<float>(wh));
  float sx = (wx - box.x) * width_ / box.w;
  float syTop = (wy - box.y) * height_ / box.h;
  return {sx, height_ - syTop};
}

void Renderer::windowSize(int& w, int& h) const {
  if (window_) {
    SDL_GetWindowSize(window_.get(), &w, &h);
  } else {
    w = width_;
    h = height_;
  }
}

void Renderer::onWindowEvent(const SDL_WindowEvent& e) {
  // Before the first frame is drawn there is nothing to show: the window's first expose comes
  // while the game starts, and showing an empty frame then only delays the first real one.
  if (!window_ || !drawnOnce_) return;
  // The letterbox is recomputed from the window size each time; show the last frame at the new size.
  if (e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED) present();
}

SDL_Surface* Renderer::frame() {
  SDL_RenderFlush(soft_.get());
  return frame_.get();
}

Color Renderer::framePixel(int x, int y) {
  SDL_Surface* s = frame();
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::clear();
  auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
  std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool Renderer::savePng(const std::string& path) {
  if (IMG_SavePNG(frame(), path.c_str()) != 0) {
    log::error("cannot save screenshot {}: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
