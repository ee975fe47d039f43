#include "engine/render/art_prefetch.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <system_error>

#include "engine/assets/asset_loader.h"
#include "engine/core/log.h"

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
};

// Every SpriteRenderer picture of the objects, with the scale its object has in the template.
void collect(const Json& objects, float parentScale, int depth, std::vector<Found>& out) {
  if (!objects.is_array() || depth > 8) return;
  for (const Json& o : objects) {
    if (!o.is_object()) continue;
    float s = parentScale * std::fabs(scaleX(o));
    if (o.contains("template") && o["template"].is_string()) {
      std::string err;
      if (auto doc = Assets::get().loadJson(o["template"].get<std::string>() + ".json", err); doc && doc->contains("objects"))
        collect((*doc)["objects"], s, depth + 1, out);
    }
    if (o.contains("components") && o["components"].is_array()) {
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
        out.push_back({texSpec, 1.0f / (ppu * artScale), s});
      }
    }
    if (o.contains("children")) collect(o["children"], s, depth + 1, out);
  }
}

// The vector pictures of a template's sprites, loaded (sized, not drawn), each with the width it
// will be drawn at on a screen of `pixelsPerUnit` (0: not known).
struct Wanted {
  std::shared_ptr<Texture2D> texture;
  int width;
};
// Drawn pictures waiting for their upload that the workers run ahead by, at most.
[[maybe_unused]] constexpr int kDrawnAhead = 1;  // not read by the browser build (no workers)

std::vector<Wanted> wantedOf(const std::string& templatePath, float pixelsPerUnit) {
  std::vector<Wanted> out;
  std::string err;
  auto doc = Assets::get().loadJson(templatePath + ".json", err);
  if (!doc || !doc->contains("objects")) {
    log::debug("prefetch {}: nothing to prefetch{}{}", templatePath, err.empty() ? "" : ": ", err);
    return out;
  }
  std::vector<Found> found;
  collect((*doc)["objects"], 1, 0, found);
  for (const Found& f : found) {
    std::string why;
    auto tex = Assets::get().load<Texture2D>(f.textureSpec, why);  // cheap: the pixels come later
    if (!tex) continue;
    int w = static_cast<int>(std::lround(tex->width() * f.worldWidthPerPixel * f.scale * pixelsPerUnit));
    out.push_back({std::move(tex), w});
  }
  return out;
}

}  // namespace

ArtPrefetch& ArtPrefetch::get() {
  static ArtPrefetch p;
  return p;
}

ArtPrefetch::~ArtPrefetch() {
  // At exit: only stop the workers (the asset cache may be gone already).
  if (shared_) shared_->stop = true;
  for (auto& w : workers_)
    if (w.valid()) w.wait();
}

void ArtPrefetch::stopWorkers() {
  if (shared_) shared_->stop = true;
  for (auto& w : workers_)
    if (w.valid()) w.wait();
  workers_.clear();
  shared_.reset();
  waiting_.clear();
  requested_ = 0;
}

void ArtPrefetch::clear() {
  stopWorkers();
  Assets::get().releaseKept();
}

void ArtPrefetch::readAhead(const std::string& templatePath) {
  if (!enabled_) {
    Assets::get().releaseKept();
    return;
  }
  std::vector<std::shared_ptr<void>> keep;
  for (Wanted& w : wantedOf(templatePath, 0)) keep.push_back(std::move(w.texture));
  Assets::get().keep(std::move(keep));
}

void ArtPrefetch::prepare(const std::string& templatePath, float pixelsPerUnit) {
  // What the previous call left undone is drawn by its pictures themselves, when shown.
  stopWorkers();
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: each picture is drawn when it is first shown.
  (void)templatePath;
  (void)pixelsPerUnit;
  return;
#else
  if (!enabled_) return;
  auto jobs = std::make_shared<std::vector<Job>>();
  for (Wanted& want : wantedOf(templatePath, pixelsPerUnit)) {
    Texture2D& tex = *want.texture;
    if (!tex.svgBytes() || tex.revision() != 0 || tex.hasOfferedPicture() || tex.holdsPixels()) continue;
    if (want.width <= 0 || want.width == tex.width() || want.width > Texture2D::kMaxSide) continue;
    Job job{tex.svgBytes(), want.width, tex.label(), {}};
    auto drawn = job.done.get_future().share();
    tex.offerDrawn(want.width, drawn);
    waiting_.push_back(drawn);
    jobs->push_back(std::move(job));
  }
  requested_ = jobs->size();
  if (jobs->empty()) return;
  // The largest first, so that the workers end together.
  std::stable_sort(jobs->begin(), jobs->end(), [](const Job& a, const Job& b) { return a.width > b.width; });
  shared_ = std::make_shared<Shared>();
  auto next = std::make_shared<std::atomic<size_t>>(0);
  // Two workers draw a level in well under the cover's half second; more would only compete with
  // the main thread on a phone.
  unsigned cores = std::thread::hardware_concurrency();
  size_t count = std::min<size_t>(jobs->size(), cores >= 4 ? 1 : 1);
  for (size_t i = 0; i < count; ++i) {
    try {
      workers_.push_back(std::async(std::launch::async, [jobs, next, shared = shared_] {
        for (size_t j = (*next)++; j < jobs->size(); j = (*next)++) {
          // A few pictures ahead of the uploads at most; not for long, though: a picture taken
          // by its sprite before pump() sees it is not counted down until pump() does.
          for (int waited = 0; shared->drawnAhead >= kDrawnAhead && waited < 100 && !shared->stop; waited += 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
          if (shared->stop) return;  // the promises left unkept tell their textures to draw for themselves
          (*jobs)[j].done.set_value(Texture2D::drawSvg((*jobs)[j].svg, (*jobs)[j].width, (*jobs)[j].label));
          ++shared->drawnAhead;
        }
      }));
    } catch (const std::system_error& e) {
      // No worker to be had: with none at all, the unkept promises make each picture draw itself
      // when first shown.
      log::warn("prefetch {}: no worker thread ({}); pictures are drawn when first shown", templatePath, e.what());
      break;
    }
  }
  if (workers_.empty()) {
    jobs.reset();  // breaks the promises
    waiting_.clear();
  }
#endif
}

void ArtPrefetch::pump(double budgetMs) {
  if (waiting_.empty()) return;
  auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < waiting_.size();) {
    auto& f = waiting_[i];
    if (f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++i;
      continue;
    }
    try {
      // The SDL texture is made now, on the main thread, and the drawn copy lets its pixels go.
      if (const auto& t = f.get()) t->sdlTexture();
    } catch (const std::future_error&) {
      // Stopped before it was drawn: the picture draws itself when shown.
    }
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    if (shared_) --shared_->drawnAhead;
    double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (spent >= budgetMs) break;
  }
  if (waiting_.empty()) {
    for (auto& w : workers_)
      if (w.valid()) w.wait();  // done with their lists: nothing to wait for
    workers_.clear();
  }
}

void ArtPrefetch::finish() {
  while (!waiting_.empty()) {
    pump(1e9);
    if (!waiting_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace engine
