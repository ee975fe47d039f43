// The second scripted tutorial level: four targets tapped in order 1, 2, 3, 4. Each right tap
// plays the next picture state; out-of-order taps are ignored without feedback. The fourth tap
// wins the level two seconds later through the gameplay controller's win handling.
//
// Later levels built on it (ordered taps) may set `answerWrongTaps`: a tap on a target whose turn
// has not come is still ignored, but the target shakes its head and the "nope" sounds.
//
// `targets` lists the tap targets 1..4 (objects of the template with a collider on them or a child).
#pragma once
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/object/singleton.h"

namespace game {

class Level2_Tutorial : public engine::Singleton<Level2_Tutorial> {
 public:
  // ======== given members ========
  engine::Ref<engine::Animator> anim;  // the picture's states
  std::vector<std::string> anim_name{"1", "2", "3", "4", "5"};  // "1" is the starting state
  int number = 1;  // the next tap expected

  void start() override;   // hides the mode panels, as level 1 does
  void update() override;  // a press on a target calls ChangeAnimation

  void ChangeAnimation(int id);  // a tap on target `id`; only `number` counts, up to 4
  void Win();                    // delayed call, 2 s after the fourth tap

  // ======== the project's own helpers ========
  std::vector<engine::Ref<engine::GameObject>> targets;  // tap targets 1..4
  bool answerWrongTaps = false;  // a tap out of turn gets WrongMove's answer (off: silent)
};

}  // namespace game
