// Base of everything the engine hands out weak handles to (scene objects and components).
//
// Lifetime contract: an Object is owned by its scene (objects) or its GameObject (components).
// Everyone else holds a Ref<T>, which reads as empty once the engine has reported the object
// destroyed. Destruction is requested with World::destroy and completes at the end of the frame;
// until then a Ref still yields the object (isPendingDestroy() tells it is on its way out).
#pragma once
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and all handles to it; `ptr` is cleared when the object dies.
struct ObjectToken {
  Object* ptr = nullptr;
};

class Object {
 public:
  Object() : token_(std::make_shared<ObjectToken>(ObjectToken{this})) {}
  virtual ~Object() { token_->ptr = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<ObjectToken>& token() const { return token_; }
  bool isPendingDestroy() const { return pendingDestroy_; }

 protected:
  friend class World;
  friend class GameObject;
  void markPendingDestroy() { pendingDestroy_ = true; }

 private:
  std::shared_ptr<ObjectToken> token_;
  bool pendingDestroy_ = false;
};

// Weak, checked handle. Empty when default-made, when made from nullptr, or once the target died.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : tok_(p ? static_cast<const Object*>(p)->token() : nullptr) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return tok_ && tok_->ptr ? static_cast<T*>(tok_->ptr) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { tok_.reset(); }

 private:
  std::shared_ptr<ObjectToken> tok_;
};

}  // namespace engine
