// The first scripted tutorial level: a choosing game (rock, paper, scissors) against a character.
// Each choice plays the boy's move and the girl's answer; choosing "keo" (scissors) ends the level
// a second later through the gameplay controller's win handling, bypassing the level definition.
//
// Tap targets are objects of the template with a collider (on them or a child); `buttons` lists the
// targets of choices 1, 2 and 3. A press over the interface, or once the level has left Playing,
// is no choice.
#pragma once
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/object/singleton.h"

namespace game {

class Level1_Tutorial : public engine::Singleton<Level1_Tutorial> {
 public:
  // ======== given members ========
  engine::Ref<engine::Animator> anim_boy;   // the boy's animation
  engine::Ref<engine::Animator> anim_girl;  // the girl's animation
  engine::Ref<engine::GameObject> boy_jean;  // hidden when the level is won
  std::string anim_boy_bua = "bua";
  std::string anim_boy_bao = "bao";
  std::string anim_boy_keo = "keo";
  std::string anim_girl_bua = "anim_girl_bua";
  std::string anim_girl_bao = "anim_girl_bao";
  std::string anim_girl_keo = "anim_girl_keo";
  std::string anim_girl_bua_2 = "anim_girl_bua_2";
  std::string anim_girl_bao_2 = "anim_girl_bao_2";
  std::string anim_girl_keo_2 = "anim_girl_keo_2";
  std::string anim_girl_bua_3 = "anim_girl_bua_3";
  std::string anim_girl_bao_3 = "anim_girl_bao_3";
  std::string anim_girl_keo_3 = "anim_girl_keo_3";
  int turn = 1;             // the girl's answer set (1..3); template data, never changed here
  bool checkClick = false;  // a choice is being played: further choices wait

  void start() override;   // a tap level has no mode to explain: hides the mode panels
  void update() override;  // a press on a choice target calls Turn

  void Turn(int id_button);  // 1 = "bua", 2 = "bao", 3 = "keo"; at most one choice every 3 s
  void RemoveClick();        // delayed call: choices are accepted again
  void HideBoy();            // delayed call after "keo": the level is won

  // ======== the project's own helpers ========
  std::vector<engine::Ref<engine::GameObject>> buttons;  // tap targets of choices 1..3
};

// 1-based index of the entry of `targets` whose collider (on it or below it) holds the point
// pressed this frame; 0 when there is no press, it began over the interface, the level is no
// longer Playing, or it hits none of them.
int tappedTarget(const std::vector<engine::Ref<engine::GameObject>>& targets);

// Hides the gameplay controller's mode panels (the tap levels play no mode of their own).
void hideModePanels();


}  // namespace game
