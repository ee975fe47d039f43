#include "engine/render/art_prefetch.h"

#include <algorithm>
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

}  // namespace

ArtPrefetch& ArtPrefetch::get() {
  static ArtPrefetch p;
  return p;
}

ArtPrefetch::~ArtPrefetch() {
  // At exit: only stop the worker (the asset cache may be gone already).
  if (stop_) *stop_ = true;
  if (worker_.valid()) worker_.wait();
}

void ArtPrefetch::clear() {
  if (stop_) *stop_ = true;
  if (worker_.valid()) worker_.wait();
  worker_ = {};
  stop_.reset();
  jobs_ = 0;
  Assets::get().releaseKept();
}

void ArtPrefetch::prefetch(const std::string& templatePath, float pixelsPerUnit) {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: each picture is drawn when it is first shown.
  (void)templatePath;
  (void)pixelsPerUnit;
  return;
#endif
  // The previous worker finishes what it is on; what it made is still taken by its textures.
  if (worker_.valid()) worker_.wait();
  worker_ = {};
  jobs_ = 0;
  std::string err;
  auto doc = Assets::get().loadJson(templatePath + ".json", err);
  if (!doc || !doc->contains("objects")) {
    log::debug("prefetch {}: nothing to prefetch{}{}", templatePath, err.empty() ? "" : ": ", err);
    Assets::get().releaseKept();
    return;
  }
  std::vector<Found> found;
  collect((*doc)["objects"], 1, 0, found);

  std::vector<std::shared_ptr<void>> keep;
  std::vector<Job> jobs;
  for (const Found& f : found) {
    std::string why;
    auto tex = Assets::get().load<Texture2D>(f.textureSpec, why);  // cheap: the pixels come later
    if (!tex) continue;
    keep.push_back(tex);
    if (!tex->svgBytes() || tex->revision() != 0 || tex->hasOfferedPicture() || tex->holdsPixels()) continue;
    int w = static_cast<int>(std::lround(tex->width() * f.worldWidthPerPixel * f.scale * pixelsPerUnit));
    if (w <= 0 || w == tex->width() || w > 4096) continue;
    Job job{tex->svgBytes(), w, tex->label(), {}};
    tex->offerDrawn(w, job.done.get_future().share());
    jobs.push_back(std::move(job));
  }
  Assets::get().keep(std::move(keep));
  jobs_ = jobs.size();
  if (jobs.empty()) return;
  stop_ = std::make_shared<std::atomic<bool>>(false);
  try {
    worker_ = std::async(std::launch::async, [jobs = std::move(jobs), stop = stop_]() mutable {
      for (Job& j : jobs) {
        if (*stop) return;  // the promises left unkept tell their textures to draw for themselves
        j.done.set_value(Texture2D::drawSvg(j.svg, j.width, j.label));
      }
    });
  } catch (const std::system_error& e) {
    // No worker to be had: the unkept promises make each picture draw itself when first shown.
    log::warn("prefetch {}: no worker thread ({}); pictures are drawn when first shown", templatePath, e.what());
    jobs_ = 0;
  }
}

}  // namespace engine
