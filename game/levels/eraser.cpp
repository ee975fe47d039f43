/*
 * Runs one erase stroke at a time. EventOnMouseDown opens it, update moves the smoothed point and
 * passes it to the selected picture or looks for one, and endStroke closes it on release or
 * disable. The registered references can outlive their pictures, so the loops skip empty ones.
 * What endStroke records stays readable afterwards through strokeEndedNow and restoredByStroke.
 */
#include "game/levels/eraser.h"

#include "engine/assets/component_registry.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/hint_object.h"

namespace game {

using engine::Vec2;

void Eraser::awake() { m_Transform = &transform(); }

void Eraser::start() {
  isMouseDown = false;
  cam = engine::Camera::main();
  m_Transform = &transform();
  cachePos = m_Transform->position().xy();
  if (eraserRender) eraserRender->setEnabled(false);
}

Vec2 Eraser::pointerWorld() const {
  Vec2 screen = engine::Input::pointerPosition();
  if (engine::Camera* c = cam ? cam.get() : engine::Camera::main()) return c->screenToWorld(screen).xy();
  return engine::Camera::currentView().screenToWorld(screen);
}

void Eraser::AddObjectEraser(ObjectEraser* eraser) { objectErasers.emplace_back(eraser); }

void Eraser::ResetEraser() { objectErasers = {}; }

void Eraser::OnSpawnLevel() {
  checkCollisionTexture = false;
  curObjectEraser = nullptr;
}

void Eraser::EventOnMouseDown() {
  GamePlayManager* gm = GamePlayManager::Instance();
  if (gm->gameMode != GameMode::Delete || gm->gameState != GameState::Playing) return;
  Vec2 at = pointerWorld();
  transform().setPosition({at, 0});
  cachePos = at;
  if (eraserRender) eraserRender->setEnabled(true);
  isMouseDown = true;
  strokeLength_ = 0;
  for (auto& o : objectErasers) {
    if (!o) continue;
    if (HintObject* hint = o->gameObject()->getComponent<HintObject>()) hint->CancelHint();
  }
  gm->CheckHintTut();
}

void Eraser::update() {
  if (GamePlayManager::Instance()->gameMode != GameMode::Delete || !isMouseDown) return;
  mouse = pointerWorld() + offset;
  vector = Vec2::lerp(cachePos, mouse, engine::clamp01(smoothMouse));
  // Measures the smoothed path, not the finger's: with no offset and smoothMouse 0.5, a finger
  // jump of 1 unit adds 0.5 in that frame.
  strokeLength_ += Vec2::distance(cachePos, vector);
  transform().setPosition({vector, 0});
  cachePos = vector;

  const engine::Vec3 point{vector, 0};
  if (checkCollisionTexture) {
    if (ObjectEraser* cur = curObjectEraser.get()) {
      if (cur->isFirstLastPos) cur->UpdateTexture(vector, erSize);
      else cur->UpdateLastPos(vector);
      // Tested after the update, so the step that leaves the picture is still passed to it.
      if (!cur->CheckCollision(point)) {
        curObjectEraser = nullptr;
        checkCollisionTexture = false;
      }
    } else {
      checkCollisionTexture = false;  // the picture went with its level
    }
  } else {
    for (auto& o : objectErasers) {
      if (!o) continue;
      // Makes the frame after selection go to UpdateLastPos; a flag left set would send a
      // re-entered picture straight to UpdateTexture.
      o->isFirstLastPos = false;
      if (o->CheckCollision(point)) {
        curObjectEraser = o;
        checkCollisionTexture = true;
        break;
      }
    }
  }

  // Comes after the erase step, so the release frame's point still counts.
  if (engine::Input::pointerUp()) endStroke();
}

void Eraser::endStroke() {
  checkCollisionTexture = false;
  isMouseDown = false;
  if (eraserRender) eraserRender->setEnabled(false);
  restored_.clear();
  for (auto& o : objectErasers) {
    if (!o) continue;
    o->isFirstLastPos = false;
    // Read before BackDefault restores the picture, while it still carries the stroke's result.
    if (o->isErased)
      if (auto* sr = o->gameObject()->getComponent<engine::SpriteRenderer>()) restored_.emplace_back(sr);
    o->BackDefault();
  }
  endedFrame_ = engine::Time::frameCount();
}

bool Eraser::strokeEndedNow() const {
  if (endedFrame_ != engine::Time::frameCount()) return false;
  return !restored_.empty() || strokeLength_ >= kMinTry;
}

std::vector<engine::SpriteRenderer*> Eraser::restoredByStroke() const {
  std::vector<engine::SpriteRenderer*> out;
  for (auto& r : restored_)
    if (r) out.push_back(r.get());
  return out;
}

void Eraser::onDisable() {
  // Without the test, disabling after a normal release would run endStroke again and stamp a new
  // end frame on a stroke already over.
  if (isMouseDown) endStroke();
}

bool Eraser::CheckWin() {
  // Pictures of a level that was left unsolved are gone; only live ones are judged.
  bool any = false, all = true;
  for (auto& o : objectErasers) {
    if (!o) continue;
    any = true;
    if (!o->Checkdone()) all = false;
  }
  return any && all;
}

}  // namespace game
