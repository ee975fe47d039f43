// Component types by name, with their typed fields (as scene files set them), their methods (as
// delayed calls, buttons and animation events call them by name) and their place in the update
// order. Every component the registry creates, and every addComponent<T> of a registered T, is
// stamped with its type (Component::componentType()).
//
// Registration happens in one start-up place per library (engine/engine_components.cpp,
// game/game_components.cpp), which calls one registration function per folder:
//   reg.add<Wall>("Wall").field("speed", &Wall::speed).method("Hide", &Wall::Hide);
//   reg.add<Eraser>("Eraser").order(-10);  // steps before the components of order 0
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/field_codec.h"
#include "engine/object/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Json = nlohmann::json;
  using Setter = std::function<bool(Component&, const Json&, LoadContext&)>;
  using Method = std::function<void(Component&, const Json* arg)>;

  struct TypeInfo : ComponentType {
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<std::pair<std::string, Setter>> fields;
    std::unordered_map<std::string, Method> methods;
    const TypeInfo* base = nullptr;  // fields and methods are inherited from it
    const Setter* findField(const std::string& n) const;
    void setField(const std::string& n, Setter s);  // registering a field again replaces it
    const Method* findMethod(const std::string& n) const;
    bool callMethod(Component& c, const std::string& method) const override;

   private:
    friend class ComponentRegistry;
    template <typename T> friend class Builder;
  };

  template <typename T>
  class Builder {
   public:
    Builder(ComponentRegistry& r, TypeInfo& t) : reg_(r), info_(t) {}
    // A serialized field: the scene file's member `name` is read into member pointer `m`.
    template <typename F> Builder& field(const std::string& name, F T::*m) {
      info_.setField(name, [m](Component& c, const Json& j, LoadContext& ctx) {
        return FieldCodec<F>::read(j, static_cast<T&>(c).*m, ctx);
      });
      return *this;
    }
    // A custom setter, for fields kept behind accessors.
    Builder& setter(const std::string& name, std::function<bool(T&, const Json&, LoadContext&)> fn) {
      info_.setField(name, [fn](Component& c, const Json& j, LoadContext& ctx) { return fn(static_cast<T&>(c), j, ctx); });
      return *this;
    }
    Builder& method(const std::string& name, void (T::*fn)()) {
      info_.methods[name] = [fn](Component& c, const Json*) { (static_cast<T&>(c).*fn)(); };
      return *this;
    }
    Builder& method(const std::string& name, void (T::*fn)(int)) {
      info_.methods[name] = [fn](Component& c, const Json* a) { (static_cast<T&>(c).*fn)(a && a->is_number() ? a->get<int>() : 0); };
      return *this;
    }
    Builder& method(const std::string& name, void (T::*fn)(bool)) {
      info_.methods[name] = [fn](Component& c, const Json* a) { (static_cast<T&>(c).*fn)(a && a->is_boolean() && a->get<bool>()); };
      return *this;
    }
    Builder& method(const std::string& name, void (T::*fn)(const std::string&)) {
      info_.methods[name] = [fn](Component& c, const Json* a) { (static_cast<T&>(c).*fn)(a && a->is_string() ? a->get<std::string>() : std::string()); };
      return *this;
    }
    // Inherit the fields and methods registered for a base class.
    template <typename B> Builder& base() { info_.base = reg_.find(typeid(B)); return *this; }
    // The type's place in the update order: per-frame steps run by order, lowest first, then in
    // hierarchy order. Types not given one have order 0.
    Builder& order(int o) { info_.updateOrder_ = o; return *this; }

   private:
    ComponentRegistry& reg_;
    TypeInfo& info_;
  };

  static ComponentRegistry& global();

  template <typename T> Builder<T> add(const std::string& name) {
    TypeInfo& t = addType(name, typeid(T));
    registeredType<T> = &t;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    return Builder<T>(*this, t);
  }

  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index t) const;
  // A new component of the named type, stamped with it; null when the type is unknown or abstract.
  std::unique_ptr<Component> create(const std::string& name) const;

  // Calls a registered method of c's type by name; false when there is none.
  bool call(Component* c, const std::string& method, const Json* arg = nullptr) const;
  bool hasMethod(const Component& c, const std::string& method) const;

  std::string nameOf(const Component& c) const;
  template <typename T> std::string nameOf() const { return nameOf(std::type_index(typeid(T))); }
  std::string nameOf(std::type_index t) const;
  std::vector<std::string> typeNames() const;

 private:
  TypeInfo& addType(const std::string& name, std::type_index t);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
