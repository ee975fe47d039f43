// A loaded scene: a name and the root objects it owns.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class World;
  friend class GameObject;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
