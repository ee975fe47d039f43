#include "engine/render/art_prefetch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <cmath>
#include <system_error>

#include "engine/assets/asset_loader.h"
#include "engine/core/frame_probe.h"
#include "engine/core/log.h"
#include "engine/render/render_context.h"

namespace engine {

namespace {

using Json = nlohmann::json;

bool isSvgPath(const std::string& p) {
  if (p.size() < 4) return false;
  std::string ext = p.substr(p.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

// An object's own scale along x from its "scale" member (a number or [x, y(, z)]); 1 otherwise.
float scaleX(const Json& o) {
  if (!o.contains("scale")) return 1;
  const Json& s = o["scale"];
  if (s.is_number()) return s.get<float>();
  if (s.is_array() && !s.empty() && s[0].is_number()) return s[0].get<float>();
  return 1;
}

struct Found {
  Json textureSpec;  // as the sprite loader asks for the texture
  float worldWidthPerPixel;  // world units per texture pixel
  float scale;       // the object's lossy scale along x
  bool readsPixels;  // its object has a component that reads the sprite's CPU pixels
};

// True when one of the object's components is of a type in `types`.
bool hasComponentOf(const Json& components, const std::vector<std::string>& types) {
  for (const Json& c : components)
    if (c.is_object() && c.contains("type") && c["type"].is_string() &&
        std::find(types.begin(), types.end(), c["type"].get<std::string>()) != types.end())
      return true;
  return false;
}

// Every SpriteRenderer picture of the objects, with the scale its object has in the template.
void collect(const Json& objects, float parentScale, int depth, const std::vector<std::string>& pixelReaders,
             std::vector<Found>& out) {
  if (!objects.is_array() || depth > 8) return;
  for (const Json& o : objects) {
    if (!o.is_object()) continue;
    float s = parentScale * std::fabs(scaleX(o));
    if (o.contains("template") && o["template"].is_string()) {
      std::string err;
      if (auto doc = Assets::get().loadJson(o["template"].get<std::string>() + ".json", err); doc && doc->contains("objects"))
        collect((*doc)["objects"], s, depth + 1, pixelReaders, out);
    }
    if (o.contains("components") && o["components"].is_array()) {
      const bool reads = hasComponentOf(o["components"], pixelReaders);
      for (const Json& c : o["components"]) {
        if (!c.is_object() || c.value("type", "") != "SpriteRenderer" || !c.contains("sprite")) continue;
        const Json& spec = c["sprite"];
        std::string path;
        float artScale = 1, ppu = 100;
        if (spec.is_string()) {
          path = spec.get<std::string>();
        } else if (spec.is_object() && spec.contains("path") && spec["path"].is_string() && !spec.contains("rect")) {
          path = spec["path"].get<std::string>();
          if (spec.contains("scale") && spec["scale"].is_number()) artScale = spec["scale"].get<float>();
          if (spec.contains("pixelsPerUnit") && spec["pixelsPerUnit"].is_number()) ppu = spec["pixelsPerUnit"].get<float>();
        } else {
          continue;
        }
        if (!isSvgPath(path) || !(artScale > 0) || !(ppu > 0)) continue;
        Json texSpec = artScale != 1 ? Json{{"path", path}, {"scale", artScale}} : Json(path);
        out.push_back({texSpec, 1.0f / (ppu * artScale), s, reads});
      }
    }
    if (o.contains("children")) collect(o["children"], s, depth + 1, pixelReaders, out);
  }
}

// The vector pictures of a template's sprites, loaded (sized, not drawn), each with the width it
// will be drawn at on a screen of `pixelsPerUnit` (0: not known).
struct Wanted {
  std::shared_ptr<Texture2D> texture;
  int width;
  bool readsPixels;
};

std::vector<Wanted> wantedOf(const std::string& templatePath, float pixelsPerUnit,
                             const std::vector<std::string>& pixelReaders) {
  std::vector<Wanted> out;
  std::string err;
  auto doc = Assets::get().loadJson(templatePath + ".json", err);
  if (!doc || !doc->contains("objects")) {
    log::debug("prefetch {}: nothing to prefetch{}{}", templatePath, err.empty() ? "" : ": ", err);
    return out;
  }
  std::vector<Found> found;
  collect((*doc)["objects"], 1, 0, pixelReaders, found);
  for (const Found& f : found) {
    std::string why;
    auto tex = Assets::get().load<Texture2D>(f.textureSpec, why);  // cheap: the pixels come later
    if (!tex) continue;
    int w = static_cast<int>(std::lround(tex->width() * f.worldWidthPerPixel * f.scale * pixelsPerUnit));
    out.push_back({std::move(tex), w, f.readsPixels});
  }
  return out;
}

}  // namespace

ArtPrefetch& ArtPrefetch::get() {
  static ArtPrefetch p;
  return p;
}

ArtPrefetch::ArtPrefetch() {
  // An SDL texture let go is kept for a picture on its way of about its size.
  RenderContext::setRetireWanted([](int w, int h) {
    for (const auto& [ww, wh] : get().wantedSizes_)
      if (ww == w && std::abs(wh - h) <= 1) return true;
    return false;
  });
}

void ArtPrefetch::want(const Texture2D& tex, int width) {
  // A drawing keeps the picture's aspect (its height may come out a pixel off).
  const int h = width == tex.width() ? tex.height()
                                     : static_cast<int>(std::lround(static_cast<double>(tex.height()) * width / std::max(1, tex.width())));
  wantedSizes_.emplace_back(width, h);
}

ArtPrefetch::~ArtPrefetch() {
  // At exit: only stop the workers (the asset cache may be gone already).
  if (shared_) shared_->stop = true;
  for (auto& w : workers_)
    if (w.valid()) w.wait();
  for (auto& w : retired_)
    if (w.valid()) w.wait();
}

void ArtPrefetch::letGoOfEndedWorkers() {
  std::erase_if(retired_, [](std::future<void>& w) {
    return !w.valid() || w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}

void ArtPrefetch::stopWorkers(bool wait) {
  if (shared_) shared_->stop = true;
  if (shared_) {
    std::lock_guard<std::mutex> g(shared_->lock);
    shared_->jobs.clear();  // their promises break: those pictures draw themselves when shown
  }
  // A worker in the middle of a picture finishes it and ends by itself: Next does not wait for it.
  for (auto& w : workers_) retired_.push_back(std::move(w));
  workers_.clear();
  if (wait) {
    for (auto& w : retired_)
      if (w.valid()) w.wait();
    retired_.clear();
  }
  letGoOfEndedWorkers();
  shared_.reset();
  waiting_.clear();
  sending_.reset();
  requested_ = 0;
  wantedSizes_.clear();
}

void ArtPrefetch::clear() {
  stopWorkers(true);
  Assets::get().releaseKept();
}

void ArtPrefetch::readAhead(const std::string& templatePath) {
  if (!enabled_ || !readAheadEnabled_) {
    Assets::get().releaseKept();
    return;
  }
  std::vector<std::shared_ptr<void>> keep;
  std::vector<std::shared_ptr<Texture2D>> readers;
  for (Wanted& w : wantedOf(templatePath, 0, pixelReaders_)) {
    if (w.readsPixels) readers.push_back(w.texture);
    keep.push_back(std::move(w.texture));
  }
  Assets::get().keep(std::move(keep));
  // Drawn while this level is played: the next level's erasable pictures copy their pixels in
  // the frame that builds it.
  offerPixelsOf(readers);
}

void ArtPrefetch::readsPixels(const std::string& componentType) {
  if (std::find(pixelReaders_.begin(), pixelReaders_.end(), componentType) == pixelReaders_.end())
    pixelReaders_.push_back(componentType);
}

void ArtPrefetch::offerPixelsOf(const std::vector<std::shared_ptr<Texture2D>>& readers) {
#ifdef __EMSCRIPTEN__
  (void)readers;
#else
  if (!enabled_) return;
  for (const auto& tex : readers) {
    if (!tex || tex->hasOfferedPixels()) continue;
    auto draw = Texture2D::drawPixelsOf(*tex);
    if (!draw) continue;
    Job job{nullptr, 0, tex->label(), {}, std::make_shared<std::atomic<int>>(Texture2D::kQueued), std::move(draw), false, nullptr};
    tex->offerPixels(job.done.get_future().share(), job.state);
    enqueue(std::move(job));
  }
#endif
}

void ArtPrefetch::prepare(const std::string& templatePath, float pixelsPerUnit) {
  // What the previous call left undone is drawn by its pictures themselves, when shown.
  stopWorkers(false);
  builtThisFrame_ = true;
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: each picture is drawn when it is first shown.
  (void)templatePath;
  (void)pixelsPerUnit;
  return;
#else
  if (!enabled_) return;
  std::vector<Job> jobs;
  std::vector<std::shared_ptr<Texture2D>> readers;
  for (Wanted& want : wantedOf(templatePath, pixelsPerUnit, pixelReaders_)) {
    if (want.readsPixels) readers.push_back(want.texture);
    Texture2D& tex = *want.texture;
    if (!tex.svgBytes() || tex.revision() != 0 || tex.hasOfferedPicture() || tex.holdsPixels()) continue;
    // At its own size too, unless it is on SDL already (kept from a level before).
    if (want.width <= 0 || (want.width == tex.width() && tex.sdlReady()) || want.width > Texture2D::kMaxSide) continue;
    // At its own size it is shown from itself: the worker draws it into the picture itself.
    if (want.width == tex.width() && !want.readsPixels && offerOwn(want.texture, jobs)) continue;
    jobs.push_back(offer(tex, want.width));
  }
  requested_ = jobs.size();
  // The largest first: the background is the first thing the level needs.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.width > b.width; });
  for (Job& j : jobs) enqueue(std::move(j));
  // Pixels not read yet (a level opened from the menu, whose objects start later): drawn too.
  offerPixelsOf(readers);
#endif
}

void ArtPrefetch::drawAhead(Texture2D& tex, int width) {
#ifdef __EMSCRIPTEN__
  (void)tex;
  (void)width;
#else
  if (!enabled_ || !tex.svgBytes() || tex.revision() != 0 || tex.hasOfferedPicture()) return;
  if (width <= 0 || width > Texture2D::kMaxSide) return;
  enqueue(offer(tex, width), true);  // found under the cover: wanted before what was queued at the switch
#endif
}

void ArtPrefetch::drawOwnAhead(const std::shared_ptr<Texture2D>& tex) {
#ifdef __EMSCRIPTEN__
  (void)tex;
#else
  std::vector<Job> jobs;
  if (!enabled_ || !tex || !offerOwn(tex, jobs)) return;
  enqueue(std::move(jobs.front()), true);
#endif
}

ArtPrefetch::Job ArtPrefetch::offer(Texture2D& tex, int width) {
  Job job{tex.svgBytes(), width, tex.label(), {}, std::make_shared<std::atomic<int>>(Texture2D::kQueued), {}, false,
          std::make_shared<std::atomic<size_t>>(0)};
  auto drawn = job.done.get_future().share();
  tex.offerDrawn(width, drawn, job.state);
  waiting_.push_back({drawn, {}, false, job.aheadBytes});
  want(tex, width);
  return job;
}

bool ArtPrefetch::offerOwn(const std::shared_ptr<Texture2D>& tex, std::vector<Job>& jobs) {
  if (tex->hasOfferedPixels()) return false;
  auto draw = Texture2D::drawOwnOf(*tex);
  if (!draw) return false;
  Job job{nullptr, tex->width(), tex->label(), {}, std::make_shared<std::atomic<int>>(Texture2D::kQueued), std::move(draw), true,
          std::make_shared<std::atomic<size_t>>(0)};
  auto drawn = job.done.get_future().share();
  tex->offerPixels(drawn, job.state);
  waiting_.push_back({drawn, tex, true, job.aheadBytes});
  want(*tex, tex->width());
  jobs.push_back(std::move(job));
  return true;
}

void ArtPrefetch::enqueue(Job job, bool first) {
  if (!shared_) shared_ = std::make_shared<Shared>();
  {
    std::lock_guard<std::mutex> g(shared_->lock);
    if (first) shared_->jobs.push_front(std::move(job));
    else shared_->jobs.push_back(std::move(job));
    if (shared_->running > 0) return;  // the worker takes it from the queue
    ++shared_->running;
  }
  // One worker draws a level well inside the cover's half second; more would only compete with
  // the main thread on a phone. It ends when the queue is empty.
  try {
    workers_.push_back(std::async(std::launch::async, [shared = shared_] {
      for (;;) {
        // A few small pictures ahead of the uploads, or one large one, at most; not for long,
        // though: a picture taken by its sprite before pump() sees it is not counted down until
        // pump() does.
        for (int waited = 0; shared->aheadFull() && waited < 100 && !shared->stop; waited += 2)
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Job job;
        {
          std::lock_guard<std::mutex> g(shared->lock);
          if (shared->stop || shared->jobs.empty()) {
            --shared->running;
            return;  // promises left unkept (stopped) tell their textures to draw for themselves
          }
          job = std::move(shared->jobs.front());
          shared->jobs.pop_front();
        }
        int queued = Texture2D::kQueued;
        const bool given = !job.state->compare_exchange_strong(queued, Texture2D::kDrawing);
        if (given && job.drawPixels && !job.own) {
          job.done.set_value(nullptr);  // given up: the picture drew its pixels already
          continue;
        }
        if (!given && job.drawPixels && !job.own) {
          // CPU pixels, taken by the picture itself: no upload to wait for.
          job.done.set_value(job.drawPixels());
          job.state->store(Texture2D::kDrawn);
          continue;
        }
        // Given up (its sprite drew it already), the picture's own drawing, or a drawing at a
        // size: counted as ahead of the uploads before pump() can see it.
        std::shared_ptr<Texture2D> drawn;
        if (!given) drawn = job.own ? job.drawPixels() : Texture2D::drawSvg(job.svg, job.width, job.label);
        const size_t bytes = drawn ? static_cast<size_t>(drawn->width()) * static_cast<size_t>(drawn->height()) * 4 : 0;
        if (job.aheadBytes) job.aheadBytes->store(bytes);
        shared->drawnAheadBytes += bytes;
        ++shared->drawnAhead;
        job.done.set_value(std::move(drawn));
        if (!given) job.state->store(Texture2D::kDrawn);
      }
    }));
  } catch (const std::system_error& e) {
    // No worker to be had: the queue is dropped, and its broken promises make each picture draw
    // itself when first shown.
    log::warn("prefetch: no worker thread ({}); pictures are drawn when first shown", e.what());
    std::lock_guard<std::mutex> g(shared_->lock);
    shared_->jobs.clear();
    --shared_->running;
  }
}

size_t ArtPrefetch::pumpBytes() const {
  if (rates_.empty()) return kPumpFirstBytes;
  // The median of the last sends' speeds: one send slowed by the host does not halve the next.
  std::array<double, kRates> sorted{};
  std::copy(rates_.begin(), rates_.end(), sorted.begin());
  std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rates_.size()));
  const double bytesPerMs = sorted[rates_.size() / 2];
  return std::clamp(static_cast<size_t>(bytesPerMs * kPumpMs), kPumpLeastBytes, kPumpBytes);
}

void ArtPrefetch::learnRate(size_t bytes, double ms) {
  // Small sends are mostly the call's own cost; a send of nothing teaches nothing.
  if (bytes < (64u << 10) || !(ms > 0)) return;
  if (rates_.size() == kRates) rates_.erase(rates_.begin());
  rates_.push_back(static_cast<double>(bytes) / ms);
}

void ArtPrefetch::sent(size_t bytes) {
  if (!shared_) return;
  --shared_->drawnAhead;
  shared_->drawnAheadBytes -= std::min(bytes, shared_->drawnAheadBytes.load());
}

void ArtPrefetch::pump(size_t budgetBytes) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  sent_ = false;
  const bool sized = budgetBytes > 0;
  bool freeing = false;
  if (builtThisFrame_) {
    // The frame that built the level has paid for that: what it and the frames before it let go
    // is freed by the frames under the cover, which also send.
    builtThisFrame_ = false;
    RenderContext::endLetGoRound();
    return;
  }
  {
    // What the level left let go is freed first, a few pictures a frame from the frame after it
    // went: its memory is back before the next level's pictures are sent into new memory.
    FrameProbe::Scope probe(FrameProbe::Release);
    const size_t waited = RenderContext::letGoCount();
    freeing = RenderContext::freeLetGo(start + std::chrono::microseconds(static_cast<int>(kFreeMs * 1000)));
    // A texture kept for a picture to come gives its memory back, one a frame.
    const bool released = !freeing && RenderContext::releaseRetiredPages();
    // That was this frame's work under the cover, as a send would be.
    sent_ = released || RenderContext::letGoCount() < waited;
  }
  if (freeing) return;
  if (!sized) budgetBytes = pumpBytes();
  // Sends a part of t, about budgetBytes' worth; true once all of it is in.
  auto send = [&](const std::shared_ptr<Texture2D>& t) {
    sent_ = true;
    const size_t before = t->unsentBytes();
    // Rows only (its SDL texture made before): those teach the host's speed.
    const bool band = t->uploadPending() && before <= static_cast<size_t>(t->width()) * t->height() * 4;
    const auto t0 = Clock::now();
    const bool done = t->uploadPart(budgetBytes);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const size_t after = done ? 0 : t->unsentBytes();
    if (band && before > after) learnRate(before - after, ms);
    const size_t spent = before > after ? before - after : budgetBytes;
    budgetBytes = done && spent < budgetBytes ? (budgetBytes - spent) : 0;  // what is left goes to the next
    return done;
  };
  // The picture being sent in bands goes on first.
  if (sending_) {
    if (!send(sending_)) return;
    sending_.reset();
    sent(sendingBytes_);
  }
  for (size_t i = 0; i < waiting_.size() && budgetBytes > 0;) {
    auto& f = waiting_[i].drawn;
    if (f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++i;
      continue;
    }
    std::shared_ptr<Texture2D> t;
    if (waiting_[i].own) {
      // Its own drawing: the picture takes it (unless it was shown and took it already, or is gone).
      if (auto into = waiting_[i].into.lock()) {
        into->takeOwnDrawing();
        if (into->uploadPending()) t = std::move(into);
      }
    } else {
      try {
        t = f.get();
      } catch (const std::future_error&) {
        // Stopped before it was drawn: the picture draws itself when shown.
      }
    }
    const size_t bytes = waiting_[i].aheadBytes ? waiting_[i].aheadBytes->load() : 0;
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    // The SDL texture is made now, on the main thread, and the drawing is let go as it is sent.
    if (t && !send(t)) {
      sending_ = std::move(t);
      sendingBytes_ = bytes;
      return;
    }
    sent(bytes);
  }
  if (waiting_.empty() && !sending_) {
    // Done with their queue: they end by themselves (never waited for on a frame).
    for (auto& w : workers_) retired_.push_back(std::move(w));
    workers_.clear();
    letGoOfEndedWorkers();
    wantedSizes_.clear();
    // The switch is over: the SDL textures the level left let go that no new picture took go
    // too, one a frame.
    FrameProbe::Scope probe(FrameProbe::Release);
    RenderContext::destroyRetired();
  }
}

void ArtPrefetch::finish() {
  while (!waiting_.empty() || sending_) {
    pump(size_t{1} << 40);
    if (!waiting_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace engine
