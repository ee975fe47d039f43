#include "engine/object/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Scene::~Scene() = default;

World::World() : current_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

World::~World() {
  clear();
  if (active_ == this) active_ = nullptr;
}

void World::clear() {
  for (auto& s : unloading_) finishScene(*s);
  unloading_.clear();
  finishScene(*current_);
  finishScene(*persistent_);
  pendingObjects_.clear();
  pendingComponents_.clear();
}

// Marks (or unmarks, when a scene load is undone) an object's subtree and its components as on
// their way out.
void World::markSubtree(GameObject& root, bool pending) {
  root.visit([pending](GameObject& g) {
    g.pendingDestroy_ = pending;
    for (auto& c : g.components_) c->pendingDestroy_ = pending;
  });
}

GameObject* World::createObject(const std::string& name, GameObject* parent) {
  auto go = std::make_unique<GameObject>(this, name);
  GameObject* raw = go.get();
  if (parent) {
    go->parent_ = parent;
    go->scene_ = parent->scene_;
    parent->children_.push_back(std::move(go));
  } else {
    addRoot(current_.get(), std::move(go));
  }
  return raw;
}

void World::addRoot(Scene* scene, std::unique_ptr<GameObject> go) {
  GameObject* raw = go.get();
  raw->parent_ = nullptr;
  raw->visit([&](GameObject& g) { g.scene_ = scene; });
  scene->roots_.push_back(std::move(go));
}

std::unique_ptr<GameObject> World::take(GameObject* go) {
  if (go->parent_) return go->parent_->detachChild(go);
  if (!go->scene_) return nullptr;
  auto& roots = go->scene_->roots_;
  for (auto it = roots.begin(); it != roots.end(); ++it) {
    if (it->get() == go) {
      auto owned = std::move(*it);
      roots.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void World::destroy(GameObject* go) {
  if (!go || go->isPendingDestroy()) return;
  markSubtree(*go, true);
  pendingObjects_.emplace_back(go);
}

void World::destroy(Component* c) {
  if (!c || c->isPendingDestroy()) return;
  c->markPendingDestroy();
  pendingComponents_.emplace_back(c);
}

// The last calls a component gets: onDisable (when enabled), onDestroy (when awake); its routines
// and delayed calls end.
void World::retire(Component& c) {
  if (c.onEnableCalled_) { c.onEnableCalled_ = false; c.onDisable(); }
  if (c.awakened_) c.onDestroy();
  c.stopAllRoutines();
  c.cancelInvoke();
}

// Retires a subtree's components, children before parents.
void World::finishDestroy(GameObject& go) {
  for (auto& ch : go.children_) finishDestroy(*ch);
  for (auto& c : go.components_) retire(*c);
}

// Retires a scene's objects and frees them.
void World::finishScene(Scene& s) {
  for (auto& r : s.roots_) finishDestroy(*r);
  s.roots_.clear();
}

void World::endOfFrame() {
  // Components first, then objects; destruction callbacks may request more destruction, which
  // is handled in the same pass.
  while (!pendingComponents_.empty() || !pendingObjects_.empty() || !unloading_.empty()) {
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      retire(*c);
      auto& list = c->gameObject_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    auto objs = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& ref : objs) {
      GameObject* g = ref.get();
      if (!g) continue;
      finishDestroy(*g);
      auto owned = take(g);  // freed here: every handle to the subtree reads empty from now on
    }
    auto scenes = std::move(unloading_);
    unloading_.clear();
    for (auto& s : scenes) finishScene(*s);
  }
}

void World::dontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  while (go->parent_) go = go->parent_;
  if (go->scene_ == persistent_.get()) return;
  auto owned = take(go);
  if (owned) addRoot(persistent_.get(), std::move(owned));
}

bool World::loadScene(const std::string& name) {
  if (!source_) {
    log::error("cannot load scene '{}': no scene source", name);
    return false;
  }
  auto previous = std::move(current_);
  current_ = std::make_unique<Scene>(name);
  // Old objects leave the loaded scenes now and are destroyed at the end of the frame.
  for (auto& r : previous->roots_) markSubtree(*r, true);
  if (!source_(name, *this)) {
    log::error("scene '{}' could not be loaded; keeping '{}'", name, previous->name());
    for (auto& r : previous->roots_) markSubtree(*r, false);
    std::swap(current_, previous);
    previous->roots_.clear();  // whatever the failed source built never woke
    return false;
  }
  unloading_.push_back(std::move(previous));
  log::info("scene '{}' loaded", name);
  return true;
}

void World::activateLoaded(GameObject* root) {
  if (!root) return;
  bool active = root->activeInHierarchy();
  if (!active) return;  // wakes when first activated
  root->propagateActive(true);
}

void World::discardUnloaded(GameObject* root) {
  if (!root) return;
  (void)take(root);
}

void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
  for (Scene* s : {current_.get(), persistent_.get()}) {
    for (size_t i = 0; i < s->roots_.size(); ++i) s->roots_[i]->visit(fn);
  }
}

void World::collectComponents(std::vector<Component*>& out) const {
  forEachObject([&](GameObject& g) {
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.components_) out.push_back(c.get());
  });
}

GameObject* World::find(const std::string& name) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject& g) { if (!found && g.name() == name && g.activeInHierarchy()) found = &g; });
  return found;
}

GameObject* World::findWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject& g) { if (!found && g.tag() == tag && g.activeInHierarchy()) found = &g; });
  return found;
}

void World::broadcast(const std::function<void(Component&)>& fn) {
  std::vector<Ref<Component>> all;
  forEachObject([&](GameObject& g) { for (auto& c : g.components_) if (c->awakened_) all.emplace_back(c.get()); });
  for (auto& r : all) if (Component* c = r.get()) fn(*c);
}

}  // namespace engine
