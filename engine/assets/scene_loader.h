// Builds objects from the scene/template file format (engine/assets/FORMAT.md).
//
// All or nothing: the file is parsed and every object, component and field is built with the
// lifecycle suspended; references are resolved; only when everything succeeded do the new
// objects wake (awake, onEnable). On any problem nothing of the file stays and the message names
// the file and the place.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class World;

struct LoadResult {
  std::vector<GameObject*> roots;
  bool notFound = false;
  std::string error;  // empty on success
  bool ok() const { return error.empty() && !notFound; }
};

class SceneLoader {
 public:
  // Builds the document's objects under `parent` (nullptr: roots of the current scene).
  static LoadResult build(const nlohmann::json& doc, const std::string& file, World& world, GameObject* parent);
  // Loads content/scenes/<name>.json as the current scene's roots.
  static LoadResult loadScene(const std::string& name, World& world);
  // Instantiates the template content/<path>.json under `parent`.
  static LoadResult instantiate(const std::string& path, World& world, GameObject* parent);
  // The file name of a template path, and of a scene name.
  static std::string templateFile(const std::string& path) { return path + ".json"; }
  static std::string sceneFile(const std::string& name) { return "scenes/" + name + ".json"; }
};

}  // namespace engine
