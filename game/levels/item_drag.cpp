#include "game/levels/item_drag.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/tween/tween.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/glass.h"
#include "game/levels/level_manager.h"
#include "game/levels/wrong_move.h"

namespace game {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

Vec2 clampToPlayArea(Vec2 p) { return {std::clamp(p.x, -6.0f, 6.0f), std::clamp(p.y, -5.5f, 9.6f)}; }

void ItemDrag::awake() {
  m_Tranform = engine::Ref<engine::GameObject>(gameObject());
  Offset = {0, 0};
}

void ItemDrag::start() {
  _camera = engine::Camera::main();
  distance = kSnapRadius;
  invokeRepeating("CallAnimShake", 3.0f, 6.0f);
}

Vec2 ItemDrag::pointerWorld() {
  if (!_camera) _camera = engine::Camera::main();
  if (!_camera) return {};
  return _camera->screenToWorld(Input::pointerPosition()).xy();
}

void ItemDrag::update() {
  GamePlayManager* gpm = GamePlayManager::Instance();
  if (gpm->gameMode != GameMode::Drag || gpm->gameState != GameState::Playing) return;
  // Once the goal is reached the item belongs to the snap and the win; a new grab would report twice.
  if (win) return;
  engine::GameObject* go = gameObject();
  if (Input::pointerDown()) {
    Vec2 p = pointerWorld();
    vectorDistance = go->transform().position().xy() - p;
    engine::log::debug("distance : {}", vectorDistance.length());
    if (vectorDistance.length() <= distance) {
      move = true;
      _objLastPost = go->transform().position().xy();
      grabbedAt_ = _objLastPost;
      shake_.kill(true);  // no wobble while held
      gpm->CheckHintTut();
    } else {
      move = false;
    }
  } else if (Input::pointerHeld() && move) {
    Vec2 t = clampToPlayArea(pointerWorld() + Offset + vectorDistance);
    _cameraPos = t;
    vector = Vec2::lerp(_objLastPost, t, smoothFollow);
    go->transform().setPosition({vector.x, vector.y, 0});
    _objLastPost = vector;
  }
  // Separate from the press branch: a tap may press and release within one frame.
  if (Input::pointerUp() && move) {
    move = false;
    CallAnimShake();
    // Let go in the wrong place: the wobble says so, and so does the sound. A tap is not a try.
    if (Vec2::distance(go->transform().position().xy(), grabbedAt_) >= kMinTry) WrongMove::Instance()->Drop();
  }
  if (move) goalTest();
}

void ItemDrag::goalTest() {
  LevelManager* lm = LevelManager::Instance();
  if (!lm->posSuccessDrag) {
    engine::log::error("Drag level has no posSuccessDrag; item '{}' can never win", gameObject()->name());
    move = false;
    return;
  }
  Vec3 target = lm->posSuccessDrag->transform().position();
  float d = Vec2::distance(gameObject()->transform().position().xy(), target.xy());
  if (lm->moveOut) {
    if (d >= kMoveOutDistance) {
      move = false;
      win = true;
      lm->ShowSuccess();
    }
  } else if (d <= kSnapRadius) {
    move = false;
    win = true;
    engine::Ref<LevelManager> level(lm);
    engine::tween::move(gameObject(), {target.x, target.y, 0}, kSnapSeconds).onComplete([level] {
      if (level) level->ShowSuccess();
    });
  }
}

void ItemDrag::CallAnimShake() {
  if (move || win) return;
  if (GamePlayManager::Instance()->gameState != GameState::Playing) return;
  shake_.kill(true);  // one wobble at a time, always back to the resting angle
  shake_ = engine::tween::shakeRotation(gameObject(), 2.0f, Vec3{0, 0, 10}, 5, 50, true);
}

}  // namespace game
