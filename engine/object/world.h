// The loaded scenes and every object in them: creation, lookup, destruction and scene loading.
//
// Two scenes are loaded at any time: the current one and the scene of objects that survive scene
// loads. Destruction is deferred to endOfFrame(); handles read empty from then on.
//
// The world also holds what its objects reach through it: the scheduler of their routines and
// delayed calls, and the engine's systems by type (renderer, physics, prefs...), which the engine
// provides when it starts. Code with a component at hand asks its world (component.world());
// the few static entry points with no object at hand (Singleton::Instance, Input, Prefs,
// Physics2D) ask World::active(), the world of the engine that runs.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/object/scheduler.h"

namespace engine {

class World {
 public:
  World();
  ~World();

  // Creates an active object at the root of the current scene (or under `parent`).
  GameObject* createObject(const std::string& name, GameObject* parent = nullptr);

  // Marks an object (with its subtree) or a component for destruction at the end of the frame.
  void destroy(GameObject* go);
  void destroy(Component* c);
  // Destroys pending objects: onDisable, onDestroy, then their handles read empty.
  void endOfFrame();

  // Moves a root object (the root of `go`) into the scene that survives scene loads.
  void dontDestroyOnLoad(GameObject* go);

  // Replaces the current scene with `name` at once: the old scene's objects are unloaded (destroyed
  // at the end of this frame) and the new scene's objects are created, awake and enabled now.
  // Returns false (and keeps the current scene) when the scene cannot be loaded.
  bool loadScene(const std::string& name);
  Scene& currentScene() { return *current_; }
  Scene& persistentScene() { return *persistent_; }
  // The scene source: turns a scene name into its roots (set by the asset layer).
  using SceneSource = std::function<bool(const std::string& name, World& world)>;
  void setSceneSource(SceneSource s) { source_ = std::move(s); }
  const SceneSource& sceneSource() const { return source_; }

  // First active component of type T in the loaded scenes, in hierarchy order.
  template <typename T> T* findObjectOfType() const {
    T* found = nullptr;
    forEachObject([&](GameObject& g) {
      if (found || !g.activeInHierarchy()) return;
      if (auto* t = g.getComponent<T>()) found = t;
    });
    return found;
  }
  template <typename T> std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    forEachObject([&](GameObject& g) {
      if (g.activeInHierarchy()) for (auto* t : g.getComponents<T>()) out.push_back(t);
    });
    return out;
  }
  GameObject* find(const std::string& name) const;  // first active object with that name
  GameObject* findWithTag(const std::string& tag) const;

  // Pre-order walk over the loaded scenes (current, then persistent).
  void forEachObject(const std::function<void(GameObject&)>& fn) const;
  // Every component of the loaded scenes, in the order per-frame steps see them.
  void collectComponents(std::vector<Component*>& out) const;

  // While suspended, new components are not woken; activateLoaded wakes a freshly built subtree.
  void suspendLifecycle() { ++suspended_; }
  void resumeLifecycle() { --suspended_; }
  bool lifecycleSuspended() const { return suspended_ > 0; }
  void activateLoaded(GameObject* root);
  // Discards a built subtree without running any lifecycle (used when a load fails).
  void discardUnloaded(GameObject* root);

  // ---- what the objects reach through their world ----
  Scheduler& scheduler() { return scheduler_; }
  // The system of type S the engine provided, or null (a bare world in a test has none).
  template <typename S> S* service() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second);
  }
  // Makes `s` the world's system of type S (null withdraws it).
  template <typename S> void provide(S* s) {
    if (s) services_[std::type_index(typeid(S))] = const_cast<void*>(static_cast<const void*>(s));
    else services_.erase(std::type_index(typeid(S)));
  }
  void withdrawServices() { services_.clear(); }
  // The world of the running engine, for static entry points; null when none runs.
  static World* active() { return active_; }
  static void setActive(World* w) { active_ = w; }

  // Calls fn on each component (pause/quit broadcasts).
  void broadcast(const std::function<void(Component&)>& fn);
  // Destroys everything now (engine shutdown).
  void clear();

 private:
  friend class GameObject;
  std::unique_ptr<GameObject> take(GameObject* go);  // detaches from its parent or scene
  void addRoot(Scene* scene, std::unique_ptr<GameObject> go);
  void finishDestroy(GameObject& go);
  void finishScene(Scene& s);
  static void retire(Component& c);
  static void markSubtree(GameObject& root, bool pending);

  std::unique_ptr<Scene> current_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> unloading_;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  SceneSource source_;
  int suspended_ = 0;
  Scheduler scheduler_;
  std::unordered_map<std::type_index, void*> services_;
  static inline World* active_ = nullptr;
};

}  // namespace engine
