// Loads content files by path relative to the content directory, with a cache per asset kind.
//
// Asset kinds (sprites, audio clips, fonts, animation controllers) declare themselves with
// PI_DECLARE_ASSET(Type) and define AssetLoader<Type>::load next to their type. A missing file is
// "not found"; a file that cannot be read gives a message naming the file.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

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

  // A JSON document from content (cached); nullptr with err on "not found" or malformed text.
  // Malformed text gives "file:line:column: message".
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
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
    if (!exists(path)) { err = "asset not found: " + path; return nullptr; }
    auto v = AssetLoader<T>::load(fullPath(path), spec, err);
    if (v) cache_[key] = v;
    return v;
  }
  template <typename T> std::shared_ptr<T> load(const std::string& path) {
    std::string err;
    return load<T>(nlohmann::json(path), err);
  }
  void clearCache() { cache_.clear(); jsonCache_.clear(); }

 private:
  std::string contentDir_;
  std::map<std::string, std::shared_ptr<void>> cache_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> jsonCache_;
};

// Where content lives: $PI_CONTENT_DIR, else ./content next to the binary's parents, else the
// source tree's content directory baked in at build time.
std::string findContentDir(const std::string& argv0);

}  // namespace engine
