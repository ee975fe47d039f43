// What a created component knows of its registered type: the name scene files give it, its place
// in the update order, and its methods by name (for delayed calls). The registry (engine/assets)
// describes each type and stamps every component it creates, and addComponent<T> stamps T's.
#pragma once
#include <string>

namespace engine {

class Component;

class ComponentType {
 public:
  virtual ~ComponentType() = default;

  const std::string& name() const { return name_; }
  // Per-frame steps run by this number, lowest first (0 unless registered otherwise), then in
  // hierarchy order.
  int updateOrder() const { return updateOrder_; }

  // Runs c's method `method` registered without an argument; false when the type has none.
  virtual bool callMethod(Component& c, const std::string& method) const = 0;

 protected:
  std::string name_;
  int updateOrder_ = 0;
};

// The registered description of exactly T, or null while T is not registered.
template <typename T>
inline const ComponentType* registeredType = nullptr;

}  // namespace engine
