/*
 * Keeps one TypeInfo for each registered C++ type and answers lookups, creation and by-name method
 * calls from it. types_ owns the entries, while the name map, the type map and the base links hold
 * plain pointers to them. Lookups that start from a component use its runtime type, and a search
 * for a field or method climbs the base chain until one matches.
 */
#include "engine/assets/component_registry.h"

#include <algorithm>

#include "engine/core/type_name.h"

namespace engine {

ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry r;
  return r;
}

ComponentRegistry::TypeInfo& ComponentRegistry::addType(const std::string& name, std::type_index t) {
  // The C++ type is the key: adding a known type under a second name returns the existing entry,
  // and the second name is not stored.
  if (auto it = byType_.find(t); it != byType_.end()) return *it->second;  // registering twice is harmless
  // Held by unique_ptr so that growing types_ does not move the entry; the maps and registeredType
  // keep its address.
  types_.push_back(std::make_unique<TypeInfo>());
  TypeInfo* info = types_.back().get();
  info->name_ = name;
  info->type = t;
  byName_[name] = info;
  byType_[t] = info;
  return *info;
}

void ComponentRegistry::TypeInfo::setField(const std::string& n, Setter s) {
  for (auto& [k, old] : fields) {
    if (k == n) {
      old = std::move(s);
      return;
    }
  }
  fields.emplace_back(n, std::move(s));
}

// Own fields are tried before the base's, so a derived type can replace an inherited setter under
// the same name.
const ComponentRegistry::Setter* ComponentRegistry::TypeInfo::findField(const std::string& n) const {
  for (auto& [k, s] : fields) if (k == n) return &s;
  return base ? base->findField(n) : nullptr;
}

const ComponentRegistry::Method* ComponentRegistry::TypeInfo::findMethod(const std::string& n) const {
  if (auto it = methods.find(n); it != methods.end()) return &it->second;
  return base ? base->findMethod(n) : nullptr;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) const {
  const TypeInfo* t = find(name);
  if (!t || !t->create) return nullptr;
  auto c = t->create();
  c->setComponentType(t);
  return c;
}

// Passes no argument, so a registered int method receives 0, a bool one false and a string one an
// empty string.
bool ComponentRegistry::TypeInfo::callMethod(Component& c, const std::string& method) const {
  const Method* m = findMethod(method);
  if (!m) return false;
  (*m)(c, nullptr);
  return true;
}

bool ComponentRegistry::call(Component* c, const std::string& method, const Json* arg) const {
  if (!c) return false;
  // The exact runtime type is looked up: a subclass that was not itself registered finds nothing,
  // even when its base was.
  const TypeInfo* t = find(std::type_index(typeid(*c)));
  const Method* m = t ? t->findMethod(method) : nullptr;
  if (!m) return false;
  (*m)(*c, arg);
  return true;
}

bool ComponentRegistry::hasMethod(const Component& c, const std::string& method) const {
  const TypeInfo* t = find(std::type_index(typeid(c)));
  return t && t->findMethod(method);
}

std::string ComponentRegistry::nameOf(const Component& c) const { return nameOf(std::type_index(typeid(c))); }

std::string ComponentRegistry::nameOf(std::type_index t) const {
  if (const TypeInfo* info = find(t)) return info->name();
  return shortTypeName(t.name());
}

std::vector<std::string> ComponentRegistry::typeNames() const {
  std::vector<std::string> out;
  for (auto& t : types_) out.push_back(t->name());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
