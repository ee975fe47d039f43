// A level-local win switch, driven by the template's own animation events.
#pragma once
#include <string>

#include "engine/animation/animator.h"
#include "engine/object/component.h"

namespace game {

class LevelControl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _contentObj;
  engine::Ref<engine::GameObject> _winObj;
  engine::Ref<engine::Animator> _anim;  // optional
  float _waitToWin = 0;                 // carried by templates, not read
  std::string _questEN;                 // carried by templates, not read
  // Sets the animation's "isWin", hides the content and shows the win picture.
  void CallWin();
};

}  // namespace game
