// Loads content files by path relative to the content directory, with a cache per asset kind.
//
// Asset kinds (sprites, audio clips, fonts, animation controllers) declare themselves with
// PI_DECLARE_ASSET(Type) and define AssetLoader<Type>::load next to their type. A missing file is
// "not found"; a file that cannot be read gives a message naming the file.
//
// The cache holds assets weakly: an asset lives as long as something uses it (a sprite renderer,
// a text, a sound source), so a level's pictures go when the level is left. keep() holds some
// strongly for a while (the next level's art, made ready while this one is played).
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

template <typename T> struct IsAsset : std::false_type {};
// Each asset kind defines: static std::shared_ptr<T> load(const std::string& fullPath,
// const nlohmann::json& spec, std::string& err). `spec` is the field's value (path or object).
template <typename T> struct AssetLoader;

#define PI_DECLARE_ASSET(T) \
  template <> struct IsAsset<T> : std::true_type {};

class Assets {
 public:
  static Assets& get();

  void setContentDir(std::string dir) { contentDir_ = std::move(dir); }
  const std::string& contentDir() const { return contentDir_; }
  std::string fullPath(const std::string& relative) const;
  bool exists(const std::string& relative) const;

  // Text of a content file; nullopt when it does not exist or cannot be read (err says which).
  std::optional<std::string> readText(const std::string& relative, std::string& err) const;

  // A JSON document from content; nullptr with err on "not found" or malformed text. Malformed
  // text gives "file:line:column: message". A document stays cached while something holds it,
  // and the kRecentJson used last are held as well (prefabs instantiated again and again, the
  // next level's template read ahead); others are read again when asked for, so the cache stays
  // the size of what is in use, not of every level played.
  static constexpr size_t kRecentJson = 16;
  std::shared_ptr<const nlohmann::json> loadJson(const std::string& relative, std::string& err);
  // Parses content text as loadJson does (named `relative` in messages), without the cache.
  static std::shared_ptr<const nlohmann::json> parseContentJson(const std::string& text, const std::string& relative,
                                                                std::string& err);

  // An asset by its field value: a path, or an object {"path": ..., more options}.
  template <typename T> std::shared_ptr<T> load(const nlohmann::json& spec, std::string& err) {
    if (!spec.is_string() && !(spec.is_object() && spec.contains("path") && spec["path"].is_string())) {
      err = "an asset is a path or {\"path\": \"...\"} with the path as text";
      return nullptr;
    }
    std::string path = spec.is_string() ? spec.get<std::string>() : spec["path"].get<std::string>();
    std::string key = std::string(typeid(T).name()) + "|" + (spec.is_string() ? path : spec.dump());
    if (auto it = cache_.find(key); it != cache_.end()) {
      if (auto live = it->second.lock()) return std::static_pointer_cast<T>(live);
    }
    if (!exists(path)) { err = "asset not found: " + path; return nullptr; }
    auto v = AssetLoader<T>::load(fullPath(path), spec, err);
    if (v) remember(key, v);
    return v;
  }
  // The cached asset for a field value, if one is alive; never loads.
  template <typename T> std::shared_ptr<T> cached(const nlohmann::json& spec) const {
    std::string path = spec.is_string() ? spec.get<std::string>() : spec.value("path", std::string());
    std::string key = std::string(typeid(T).name()) + "|" + (spec.is_string() ? path : spec.dump());
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : std::static_pointer_cast<T>(it->second.lock());
  }
  // Puts an asset made elsewhere (a prefetch) into the cache under its field value.
  template <typename T> void adopt(const nlohmann::json& spec, std::shared_ptr<T> v) {
    std::string path = spec.is_string() ? spec.get<std::string>() : spec.value("path", std::string());
    std::string key = std::string(typeid(T).name()) + "|" + (spec.is_string() ? path : spec.dump());
    if (v) remember(key, std::move(v));
  }
  template <typename T> std::shared_ptr<T> load(const std::string& path) {
    std::string err;
    return load<T>(nlohmann::json(path), err);
  }
  void clearCache() { cache_.clear(); jsonCache_.clear(); recentJson_.clear(); kept_.clear(); }
  // Forgets the parsed documents, so the next loadJson reads its file again (benchmarks of a cold
  // start, in a process that has read them before).
  void forgetDocuments() { jsonCache_.clear(); recentJson_.clear(); }

  // Holds these assets strongly until the next keep() or releaseKept().
  void keep(std::vector<std::shared_ptr<void>> assets) { kept_ = std::move(assets); }
  void releaseKept() { kept_.clear(); }
  size_t liveAssets() const;  // cached assets still in use (for probes and tests)

 private:
  void remember(const std::string& key, std::shared_ptr<void> v);

  std::string contentDir_;
  int sinceSweep_ = 0;
  std::map<std::string, std::weak_ptr<void>> cache_;
  std::vector<std::shared_ptr<void>> kept_;
  std::map<std::string, std::weak_ptr<const nlohmann::json>> jsonCache_;
  std::deque<std::pair<std::string, std::shared_ptr<const nlohmann::json>>> recentJson_;  // last used at the back
};

// Where content lives: $PI_CONTENT_DIR, else ./content next to the binary's parents, else the
// source tree's content directory baked in at build time.
std::string findContentDir(const std::string& argv0);

}  // namespace engine
