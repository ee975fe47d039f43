// Shows or hides an object the scene may not have (an optional part of a level or a panel):
// nothing happens when the reference is empty or the object is gone.
#pragma once
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace game {

inline void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace game
