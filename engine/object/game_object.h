// A scene object: name, tag, active flag, a transform, components and children (which it owns).
#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"

namespace engine {

class Scene;
class World;

class GameObject : public Object {
 public:
  GameObject(World* world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Runs onEnable/onDisable (and the first awake) on the subtree's components when the
  // hierarchy state changes. Deactivation stops the subtree's routines.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: to the scene root). With keepWorld the world
  // position stays; otherwise the local values stay.
  void setParent(GameObject* parent, bool keepWorld = true);
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* child(int index) const;
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* findChild(const std::string& pathOrName) const;  // "a/b/c" or a direct child name
  int siblingIndex() const;
  void setSiblingIndex(int index);
  Scene* scene() const { return scene_; }
  World* world() const { return world_; }

  template <typename T, typename... Args> T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->setComponentType(registeredType<T>);
    attach(std::move(c));
    return raw;
  }
  Component* addComponentRaw(std::unique_ptr<Component> c) { Component* raw = c.get(); attach(std::move(c)); return raw; }

  template <typename T> T* getComponent() const {
    for (auto& c : components_) if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object and its descendants (depth first); inactive ones only with includeInactive.
  template <typename T> T* getComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy()) if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_) if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy()) for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
  }
  template <typename T> T* getComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_) if (auto* t = g->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls fn(GameObject&) on this object and every descendant, pre-order.
  template <typename F> void visit(F&& fn) {
    fn(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
  }

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  void attach(std::unique_ptr<Component> c);
  void propagateActive(bool nowActive, bool root = true);
  std::unique_ptr<GameObject> detachChild(GameObject* child);

  World* world_;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
