// A second developer level jump, on its own small panel: a number field and two buttons.
#pragma once
#include "engine/object/component.h"
#include "engine/ui/input_field.h"

namespace game {

class Hack_LV : public engine::Component {
 public:
  // ======== given members: bound by name in the scenes ========
  engine::Ref<engine::InputField> txt;  // the level number typed
  int lv = 0;                           // the last number read from it

  // Jumps to the typed main-sequence level when it is between 1 and the number of levels.
  void btn();
  // Jumps one level on from the current one, once a valid number has been read.
  void Next1lv();

 private:
  bool validLevel() const;
  void jump(int level);
};

}  // namespace game
