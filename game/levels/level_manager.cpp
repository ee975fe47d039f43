/*
 * Prepares a level's objects for its mode, judges when it is solved and runs the path to the win.
 * update judges Draw and Delete when the pointer is released, while Search and Xray finds come in
 * through SuccessItem. These paths meet in ShowSuccess, which sets the game state to Success,
 * swaps the pictures and starts the Win routine. isWin keeps Draw, Search and Xray from winning
 * twice, and the hint blinks end once the state leaves Playing or isShowHint goes off.
 */
#include "game/levels/level_manager.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "engine/tween/tween.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/core/show.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/draw_line.h"
#include "game/levels/eraser.h"
#include "game/levels/first_time_tip.h"
#include "game/levels/point.h"
#include "game/levels/pointer_down_area.h"
#include "game/levels/screen_fit.h"
#include "game/levels/win_moment.h"
#include "game/levels/wrong_move.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {
}  // namespace

void LevelManager::playAnim(const char* state) {
  if (anim) anim->play(state, 0, 0);
}

void LevelManager::start() {
  show(iconSuccess, false);
  if (anim) anim->gameObject()->setActive(true);
  switch (mode) {
    case GameMode::Draw:
      show(success, false);
      show(first, true);
      setUpDraw();
      // With an animation, ShowSuccess plays "Win" and leaves first and success alone, so a still
      // picture left on here would stay on through the win.
      if (anim) show(first, false);
      break;
    case GameMode::Delete:
      show(success, false);
      show(first, true);
      break;
    case GameMode::Search:
      setUpSearch();
      break;
    case GameMode::Drag:
      show(first, true);
      show(success, false);
      break;
    case GameMode::Xray:
      for (auto& o : listObjectRemove_Xray) show(o, true);
      show(success, false);
      show(first, true);
      break;
  }
}

void LevelManager::setUpDraw() {
  if (hint && hint->childCount() > 0) {
    std::string marker = GamePlayManager::Instance()->hintObject;
    auto& world = this->world();
    // Snapshot the children first: hiding them does not change the list, but be safe.
    std::vector<GameObject*> points;
    for (auto& c : hint->children()) points.push_back(c.get());
    for (size_t i = 0; i < points.size(); ++i) {
      Vec3 p = points[i]->transform().position();
      // Without a hintInstan the markers go beside the hint object, under its parent. In that case
      // ShowSuccess has no holder to hide them by.
      auto res = engine::SceneLoader::instantiate(marker, world, hintInstan ? hintInstan.get() : hint->parent());
      if (res.ok() && !res.roots.empty()) {
        GameObject* m = res.roots[0];
        m->transform().setPosition({p.x, p.y, p.z});
        m->transform().setRotation(0);
        // The marker's dot pulses during a hint; its catch circle stays the same size.
        if (auto* sr = m->getComponentInChildren<engine::SpriteRenderer>(true)) sr->setEnabled(false);
        listHint.emplace_back(m);
      } else {
        engine::log::error("checkpoint marker template '{}' could not be made", marker);
      }
      points[i]->setActive(false);
      // The first checkpoint sets both ends of each range. Growing the range from the initial
      // zeros would stretch it to the origin even when all points lie to one side.
      if (i == 0) {
        posX_left = posX_right = p.x;
        posY_bottom = posY_top = p.y;
      } else {
        if (p.x > posX_right) posX_right = p.x;
        if (p.x < posX_left) posX_left = p.x;
        if (p.y > posY_top) posY_top = p.y;
        if (p.y < posY_bottom) posY_bottom = p.y;
      }
    }
    if (listWall.size() >= 4) {
      // The walls frame the checkpoints with a margin: points from x = -1 to x = 2 with a distance
      // of 3.5 put the left wall at -4.5 and the right wall at 5.5. The other coordinate is set to
      // 0 whatever the template had.
      if (listWall[0]) listWall[0]->transform().setPosition({posX_left - distance, 0, 0});
      if (listWall[1]) listWall[1]->transform().setPosition({posX_right + distance, 0, 0});
      if (listWall[2]) listWall[2]->transform().setPosition({0, posY_bottom - distance, 0});
      if (listWall[3]) listWall[3]->transform().setPosition({0, posY_top + distance, 0});
    } else {
      engine::log::error("Draw level '{}' needs four walls, has {}", gameObject()->name(), listWall.size());
    }
  }
  presentcount = 0;
  // Counts the markers actually made, not the children of hint, so a marker that failed to load is
  // not waited for.
  totalpoint = static_cast<int>(listHint.size());
}

void LevelManager::setUpSearch() {
  totalItem = static_cast<int>(listObjectItem.size());
  listDestination.clear();
  for (auto& o : listObjectRemove) show(o, true);
  for (auto& o : listObjectItem) show(o, true);
  if (Destination) {
    for (int i = 0; i < Destination->childCount(); ++i) {
      GameObject* slot = Destination->child(i);
      // Slots beyond the number of items are switched off and left out of listDestination, so two
      // items with three slots use slots 0 and 1.
      bool used = i < totalItem;
      slot->setActive(used);
      if (used) listDestination.emplace_back(slot);
    }
  }
  static const std::vector<std::vector<float>> layouts = {{0}, {-1, 1}, {-2, 0, 2}};
  // Rows of one to three slots are centred on the parent: two items stand at -1 and 1, three at
  // -2, 0 and 2. With more items the slots keep their template positions. The size test protects
  // the indexing when there are fewer slots than items.
  if (totalItem >= 1 && totalItem <= 3 && static_cast<int>(listDestination.size()) >= totalItem) {
    for (int i = 0; i < totalItem; ++i)
      listDestination[i]->transform().setLocalPosition({layouts[totalItem - 1][i], 0, 0});
  }
}

void LevelManager::update() {
  // presentcount and collisionWall gather during a press and are judged only at its release, so
  // touching the last checkpoint does not win by itself.
  if (!engine::Input::pointerUp()) return;
  GamePlayManager* gpm = GamePlayManager::Instance();
  if (gpm->gameState != GameState::Playing) return;
  if (mode == GameMode::Draw) {
    // With four markers, a release at presentcount 4 and no wall hit wins. At 3, or after a wall
    // hit, both values are reset below and the next stroke starts from nothing.
    if (presentcount >= totalpoint && !collisionWall && !isWin) {
      isWin = true;
      ShowSuccess();
    } else {
      // Every stroke is judged on its own; a drawn one that failed gets its answer.
      if (!isWin)
        if (const auto* stroke = DrawLine::Instance()->strokeEndingNow()) WrongMove::Instance()->Stroke(*stroke);
      collisionWall = false;
      presentcount = 0;
    }
  } else if (mode == GameMode::Delete) {
    Eraser* eraser = Eraser::Instance();
    // isWin is not needed here: ShowSuccess leaves Playing, and the state test above then turns
    // away later releases.
    if (eraser->CheckWin()) {
      ShowSuccess();
      eraser->ResetEraser();
    } else if (eraser->strokeEndedNow()) {
      WrongMove::Instance()->Erase(eraser->restoredByStroke());
    }
  }
}

void LevelManager::ShowSuccess() {
  // The state changes before anything is shown, because update and the hint blinks test it to know
  // when to stop.
  GamePlayManager::Instance()->gameState = GameState::Success;
  if (engine::Prefs::getInt(Constant::VibrateOff, 0) == 0) world().service<engine::Platform>()->vibrate(25);
  switch (mode) {
    case GameMode::Draw:
      show(hintInstan, false);
      if (anim) playAnim("Win");
      else {
        show(success, true);
        show(first, false);
      }
      break;
    case GameMode::Delete:
      show(first, false);
      if (anim) playAnim("Win");
      else show(success, true);
      break;
    case GameMode::Search:
      for (auto& o : listObjectRemove) if (o) RemoveObject_XraySearch(o.get());
      break;
    case GameMode::Drag:
      show(first, false);
      // The dragged item stays visible after the win only in levels that set hideItem to false.
      show(itemDrag, !hideItem);
      if (anim) playAnim("Win");
      else show(success, true);
      break;
    case GameMode::Xray:
      for (auto& o : listObjectRemove_Xray) if (o) RemoveObject_XraySearch(o.get());
      // The covers fade for 0.3 s and the pictures swap after 0.5 s, so the swap comes after the
      // fade. Win runs alongside with the same 0.5 s wait.
      startRoutine(SuccessModeXray());
      break;
  }
  startRoutine(Win(0.5f));
}

void LevelManager::RemoveObject_XraySearch(GameObject* obj) {
  auto* sr = obj->getComponent<engine::SpriteRenderer>();
  // An object without a sprite of its own cannot be faded, so it disappears at once.
  if (!sr) {
    obj->setActive(false);
    return;
  }
  // The completion holds a Ref and tests it, since the object may be gone by the time the fade
  // ends.
  engine::Ref<GameObject> ref(obj);
  engine::tween::spriteColor(sr, {1, 1, 1, 0}, 0.3f).onComplete([ref] {
    if (ref) ref->setActive(false);
  });
}

engine::Routine LevelManager::SuccessModeXray() {
  co_await engine::WaitForSeconds{0.5f};
  show(success, true);
  show(first, false);
}

engine::Routine LevelManager::Win(float time) {
  co_await engine::WaitForSeconds{time};
  GameManager::Instance()->PlaySoundWin();
  float delay = 1.0f;
  // ShowSuccess started "Win" half a second earlier; "WinAnimation" replaces it here, and WinLevel
  // is given 2 instead of 1 to allow for it.
  if (anim) {
    playAnim("WinAnimation");
    delay = 2.0f;
  }
  GamePlayManager::Instance()->WinLevel(delay);
}

void LevelManager::SuccessItem(GameObject* item) {
  GamePlayManager* gpm = GamePlayManager::Instance();
  if (!item) return;
  // The branch follows the controller's gameMode, while start and ShowSuccess follow this object's
  // mode, so the two must agree. In other modes the call does nothing.
  if (gpm->gameMode == GameMode::Xray) {
    // One success per level: a second target touched during the glide must not win again.
    if (isWin || !gpm->modeXray_Glass || !posSuccessXray) return;
    // Set before the glide starts, not when it ends, so the 0.3 s in between cannot start a second
    // one.
    isWin = true;
    engine::Ref<LevelManager> self(this);
    engine::tween::move(gpm->modeXray_Glass.get(), posSuccessXray->transform().position(), 0.3f).onComplete([self] {
      if (self) self->ShowSuccess();
    });
  } else if (gpm->gameMode == GameMode::Search) {
    GameManager::Instance()->PlaySoundItems();
    countItem += 1;
    // Keeps this find's own number, because countItem may grow before the tween ends. The second
    // find has k = 2 and goes to listDestination[1] even if a third follows at once.
    int k = countItem;
    engine::Ref<GameObject> itemRef(item);
    engine::Ref<LevelManager> self(this);
    engine::tween::scale(item, Vec3{1.3f, 1.3f, 0}, 0.3f).onComplete([itemRef, self, k] {
      if (!itemRef || !self) return;
      if (k - 1 < static_cast<int>(self->listDestination.size()) && self->listDestination[k - 1])
        engine::tween::move(itemRef.get(), self->listDestination[k - 1]->transform().position(), 1.0f);
      engine::tween::scale(itemRef.get(), Vec3{1, 1, 0}, 1.0f).onComplete([self] {
        if (!self) return;
        // Tested 1.3 s after the find, when the item is back at normal size. countItem counts
        // finds, not arrivals, so with two items still moving the first to finish may already see
        // the total reached; isWin stops the other from winning again.
        if (self->countItem >= self->totalItem && !self->isWin) {
          self->isWin = true;
          self->ShowSuccess();
        }
      });
    });
  }
}

void LevelManager::ShowHintDraw() {
  int n = static_cast<int>(listHint.size());
  for (int i = 0; i < n; ++i) {
    GameObject* m = listHint[i].get();
    if (!m) continue;
    if (auto* sr = m->getComponentInChildren<engine::SpriteRenderer>(true)) sr->setEnabled(true);
    // With four markers the first argument runs 0, 0.25, 0.5, 0.75 and the second is 1 for each.
    // The index includes missing markers, so a gap does not shift the ones after it.
    if (auto* p = m->getComponent<Point>()) p->CallAnim(i * 0.25f, n * 0.25f);
  }
}

void LevelManager::ShowHintSearch() {
  for (auto& o : listObjectItem)
    if (o) if (auto* sr = o->getComponent<engine::SpriteRenderer>()) startRoutine(ShowItemSearch(sr));
}

void LevelManager::ShowHintXray() {
  for (auto& o : listObjectRemove_Xray)
    if (o) if (auto* sr = o->getComponent<engine::SpriteRenderer>()) startRoutine(ShowItemXray(sr));
}

// The Search and Xray hints blink a sprite every 0.5 s while the hint runs; `step` is one blink
// and `finish` leaves the sprite as it should stay.
engine::Routine LevelManager::blinkWhileHinting(engine::Ref<engine::SpriteRenderer> sprite,
                                                void (*step)(engine::SpriteRenderer&),
                                                void (*finish)(engine::SpriteRenderer&)) {
  // step and finish are plain function pointers, so they cannot capture anything: the blink's
  // state lives in the sprite itself. If the sprite is gone the routine ends without finish.
  for (;;) {
    GamePlayManager* gpm = GamePlayManager::Instance();
    if (!sprite) co_return;
    if (gpm->gameState != GameState::Playing || !gpm->isShowHint) break;
    co_await engine::WaitForSeconds{0.5f};
    // Tested again because the sprite may have been destroyed during the wait.
    if (!sprite) co_return;
    // A hint that ends during the wait still gets this one step; the next pass then breaks out and
    // finish settles the sprite.
    step(*sprite);
  }
  finish(*sprite);
}

engine::Routine LevelManager::ShowItemSearch(engine::Ref<engine::SpriteRenderer> sprite) {
  // Drawn alternately above the level's pictures and back among them.
  return blinkWhileHinting(
      sprite, [](engine::SpriteRenderer& s) { s.sortingOrder = s.sortingOrder == 3 ? 7 : 3; },
      [](engine::SpriteRenderer& s) { s.sortingOrder = 3; });
}

engine::Routine LevelManager::ShowItemXray(engine::Ref<engine::SpriteRenderer> sprite) {
  // The cover blinks away, showing what lies under it; it ends shown.
  return blinkWhileHinting(
      sprite, [](engine::SpriteRenderer& s) { s.setEnabled(!s.enabled()); },
      [](engine::SpriteRenderer& s) { s.setEnabled(true); });
}

}  // namespace game

namespace game {

}  // namespace game
