// The generic accessor of the game's controllers.
//
// Instance(): the stored instance; else the first active loaded component of type T in the running
// engine's world; else a new object "<T> (Singleton)" with a T, kept across scene loads (Existing()
// looks the same way but makes none). Nothing
// clears the stored instance: once its object is destroyed (reported at the end of that frame) the
// next access finds another. With no engine running there is no instance (null).
#pragma once
#include <string>

#include "engine/core/type_name.h"
#include "engine/object/component.h"
#include "engine/object/world.h"

namespace engine {

template <typename T>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (m_Instance) return m_Instance.get();
    World* w = World::active();
    if (!w) return nullptr;
    m_Instance = w->findObjectOfType<T>();
    if (!m_Instance) {
      const ComponentType* type = registeredType<T>;
      GameObject* go = w->createObject((type ? type->name() : shortTypeName(typeid(T))) + " (Singleton)");
      m_Instance = go->addComponent<T>();
      w->dontDestroyOnLoad(go);
    }
    return m_Instance.get();
  }
  // The instance if there is one (stored, or loaded in `w`), never a new one: for code that only
  // looks, such as a landing point or a counter to refresh.
  static T* Existing(World* w = World::active()) {
    if (m_Instance) return m_Instance.get();
    return w ? w->findObjectOfType<T>() : nullptr;
  }
  static inline Ref<T> m_Instance;
};

}  // namespace engine
