// The generic accessor of the game's controllers.
//
// Instance(): the stored instance; else the first active loaded component of type T; else a new
// object "<T> (Singleton)" with a T, kept across scene loads. Nothing clears the stored instance:
// once its object is destroyed (reported at the end of that frame) the next access finds another.
#pragma once
#include <string>

#include "engine/app/engine.h"
#include "engine/assets/component_registry.h"
#include "engine/object/component.h"
#include "engine/object/world.h"

namespace engine {

template <typename T>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (!m_Instance) m_Instance = Engine::get().world().findObjectOfType<T>();
    if (!m_Instance) {
      World& w = Engine::get().world();
      GameObject* go = w.createObject(ComponentRegistry::global().nameOf<T>() + " (Singleton)");
      m_Instance = go->addComponent<T>();
      w.dontDestroyOnLoad(go);
    }
    return m_Instance.get();
  }
  static inline Ref<T> m_Instance;
};

}  // namespace engine
