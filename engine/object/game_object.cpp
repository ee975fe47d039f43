/*
 * Keeps the tree of scene objects and the active state of their components in step. Parents own
 * children and components, while parent_ and scene_ are plain back pointers that must change
 * together with the owning list. setActive, attach and setParent can all end in lifecycle hooks,
 * which they hold back while the world has its lifecycle suspended. The per-component flags stop a
 * hook from running twice when these paths overlap.
 */
#include "engine/object/game_object.h"

#include <algorithm>

#include "engine/object/world.h"

namespace engine {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_) if (!g->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  bool before = activeInHierarchy();
  activeSelf_ = active;
  bool after = activeInHierarchy();
  // Under an inactive parent both values are false, so only the flag changes and no hook runs.
  if (before != after && !world_->lifecycleSuspended()) propagateActive(after);
}

void GameObject::propagateActive(bool nowActive, bool root) {
  // The root is exempt because on deactivation its own flag has just been cleared, yet its
  // components still need onDisable.
  if (!root && !activeSelf_) return;  // this subtree stays inactive either way
  // Hooks may add components or children, so the loops use indexes and reread the size; iterators
  // could be invalidated.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (nowActive) {
      if (!c->awakened_) { c->awakened_ = true; c->awake(); }
      // awake may have deactivated the object, so the hierarchy is asked again before onEnable.
      if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy()) { c->onEnableCalled_ = true; c->onEnable(); }
    } else {
      if (c->onEnableCalled_) { c->onEnableCalled_ = false; c->onDisable(); }
      // Only routines stop here; calls queued with invoke stay pending on an inactive object.
      c->stopAllRoutines();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagateActive(nowActive, false);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The back pointer and the list entry come before the hooks, so awake can already use its object
  // and find itself through getComponent.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  if (world_->lifecycleSuspended() || !activeInHierarchy()) return;
  raw->awakened_ = true;
  raw->awake();
  if (raw->enabled_ && !raw->onEnableCalled_ && activeInHierarchy()) { raw->onEnableCalled_ = true; raw->onEnable(); }
}

GameObject* GameObject::child(int index) const {
  return index >= 0 && index < childCount() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(const std::string& path) const {
  const GameObject* cur = this;
  size_t start = 0;
  // For "a/b" the first pass takes "a" and moves start to 2, the second takes "b" and ends. The
  // first child with a matching name wins, with no return to a later sibling of the same name if
  // the rest of the path fails.
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_) if (ch->name_ == part) { next = ch.get(); break; }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int cur = siblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (cur == index) return;
  auto self = std::move(list[cur]);
  list.erase(list.begin() + cur);
  // The index is the final position: moving A to 2 in [A, B, C] erases it to [B, C] and then
  // inserts at 2, giving [B, C, A].
  list.insert(list.begin() + index, std::move(self));
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      auto owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      return owned;
    }
  }
  return nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_) if (p == this) return;  // no cycles
  // Read before take(), which clears parent_ on a child; after that these would return local
  // values.
  Vec3 wp = transform_.position();
  float wr = transform_.rotation();
  bool wasActive = activeInHierarchy();
  auto owned = world_->take(this);
  if (!owned) return;
  if (parent) {
    owned->parent_ = parent;
    owned->scene_ = parent->scene_;
    visit([&](GameObject& g) { g.scene_ = parent->scene_; });
    parent->children_.push_back(std::move(owned));
  } else {
    world_->addRoot(scene_, std::move(owned));
  }
  // Must follow the relinking, since the setters convert through the new parent. Local scale is
  // left as it was, so world scale can change.
  if (keepWorld) { transform_.setPosition(wp); transform_.setRotation(wr); }
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && !world_->lifecycleSuspended()) propagateActive(nowActive);
}

}  // namespace engine
