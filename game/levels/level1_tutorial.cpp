/*
 * Turns a press on one of three targets into a pair of animations, and the third choice into a
 * win. Each frame update asks tappedTarget for a 1-based choice and passes it to Turn, which sets
 * checkClick and schedules RemoveClick to clear it. Choice 3 also schedules HideBoy, which moves
 * the game state to Success before it calls WinLevel. The second tutorial shares tappedTarget and
 * hideModePanels.
 */
#include "game/levels/level1_tutorial.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "engine/ui/ui_system.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/level2_tutorial.h"

namespace game {

namespace {

void play(const engine::Ref<engine::Animator>& a, const std::string& state) {
  if (a) a->play(state, 0, 0);
}

void vibrateUnlessOff(engine::World& world) {
  if (engine::Prefs::getInt(Constant::VibrateOff, 0) == 0) world.service<engine::Platform>()->vibrate(25);
}

}  // namespace

int tappedTarget(const std::vector<engine::Ref<engine::GameObject>>& targets) {
  if (!engine::Input::pointerDown()) return 0;
  engine::World* world = engine::World::active();
  if (!world || world->service<engine::UiSystem>()->isPointerOverUI()) return 0;
  if (GamePlayManager::Instance()->gameState != GameState::Playing) return 0;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return 0;
  engine::Vec2 at = cam->screenToWorld(engine::Input::pointerPosition()).xy();
  for (engine::Collider2D* c : engine::Physics2D::overlapPointAll(at)) {
    // Climbs from the collider's object towards the root, so a collider on a child counts for its
    // target. If one target sits inside another, the inner one is met first and wins.
    for (engine::GameObject* o = c ? c->gameObject() : nullptr; o; o = o->parent()) {
      // The index is shifted by one to keep 0 free for "no hit": targets[2] gives 3.
      for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].get() == o) return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

void hideModePanels() {
  for (auto& panel : GamePlayManager::Instance()->listUIMode)
    if (panel) panel->setActive(false);
}

void Level1_Tutorial::start() { hideModePanels(); }

void Level1_Tutorial::update() {
  if (int id = tappedTarget(buttons)) Turn(id);
}

void Level1_Tutorial::Turn(int id_button) {
  if (checkClick) return;
  checkClick = true;
  // The three seconds outlast the one second before HideBoy, so no other choice can start while a
  // win is pending.
  invoke("RemoveClick", 3.0f);
  switch (id_button) {
    case 1:
      play(anim_boy, anim_boy_bua);
      if (turn == 1) play(anim_girl, anim_girl_keo);
      else if (turn == 2) play(anim_girl, anim_girl_keo_2);
      else if (turn == 3) play(anim_girl, anim_girl_bao_3);
      break;
    case 2:
      play(anim_boy, anim_boy_bao);
      if (turn == 1) play(anim_girl, anim_girl_bua);
      else if (turn == 2) play(anim_girl, anim_girl_bua_2);
      else if (turn == 3) play(anim_girl, anim_girl_keo_3);
      break;
    case 3:
      play(anim_boy, anim_boy_keo);
      if (turn == 1) play(anim_girl, anim_girl_bao);
      else if (turn == 2) play(anim_girl, anim_girl_bao_2);
      else if (turn == 3) play(anim_girl, anim_girl_bua_3);
      invoke("HideBoy", 1.0f);
      break;
    default:
      break;  // no move, but the 3 s block still holds
  }
}

void Level1_Tutorial::RemoveClick() { checkClick = false; }

void Level1_Tutorial::HideBoy() {
  if (boy_jean) boy_jean->setActive(false);
  GamePlayManager* gpm = GamePlayManager::Instance();
  // Once the state leaves Playing, tappedTarget returns 0, so presses stay ignored even after
  // RemoveClick has run.
  gpm->gameState = GameState::Success;
  vibrateUnlessOff(world());
  GameManager::Instance()->PlaySoundWin();
  gpm->WinLevel(1.0f);
}

}  // namespace game
