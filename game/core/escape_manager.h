// Remembers which in-level panel is in front. The back key deliberately does nothing.
#pragma once
#include "engine/object/singleton.h"
#include "game/core/types.h"

namespace game {

class EscapeManager : public engine::Singleton<EscapeManager> {
 public:
  CurrentPopup currentPopup = CurrentPopup::GamePlay;
  void ChangeCurrentPopup(CurrentPopup p) { currentPopup = p; }
  void ChangeCurrentPopupInt(int p) { currentPopup = static_cast<CurrentPopup>(p); }
};

}  // namespace game
