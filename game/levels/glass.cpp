#include "game/levels/glass.h"

#include "engine/assets/component_registry.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/item_drag.h"
#include "game/levels/level_manager.h"

namespace game {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {
bool glassMode(GameMode m) { return m == GameMode::Search || m == GameMode::Xray; }
}  // namespace

void MoveGlass::awake() {
  Instance = engine::Ref<MoveGlass>(this);
  Offset = {-1.1f, 1.1f};
}

// A press already held when the glass appears began elsewhere (often on the Next button): the
// glass waits for a fresh press instead of jumping from a stale position.
void MoveGlass::onEnable() { clickUI = true; }

void MoveGlass::start() { _camera = engine::Camera::main(); }

void MoveGlass::update() {
  GamePlayManager* gpm = GamePlayManager::Instance();
  if (!glassMode(gpm->gameMode) || gpm->gameState != GameState::Playing) {
    // A press made while the level is not playing never steers, even once it is again.
    if (Input::pointerDown()) clickUI = true;
    return;
  }
  engine::GameObject* go = gameObject();
  if (Input::pointerDown()) {
    if (world().service<engine::UiSystem>()->pressBeganOverUI()) {
      clickUI = true;
      return;
    }
    clickUI = false;
    _objLastPost = go->transform().position().xy();
    if (gpm->isShowHint) gpm->isShowHint = false;  // ends a running Search or Xray hint
    gpm->CheckHintTut();
    return;  // the glass does not move in the frame of the press
  }
  if (!Input::pointerHeld() || clickUI) return;
  if (!_camera) _camera = engine::Camera::main();
  if (!_camera) return;
  Vec2 finger = _camera->screenToWorld(Input::pointerPosition()).xy();
  _cameraPos = clampToPlayArea(finger + Offset);
  vector = Vec2::lerp(_objLastPost, _cameraPos, smoothFollow);
  go->transform().setPosition({vector.x, vector.y, 0});
  _objLastPost = vector;
}

void CheckMask::onTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()) return;
  // After success the Xray glass still glides over the picture; a late touch must not win twice.
  GamePlayManager* gpm = GamePlayManager::Instance();
  if (!glassMode(gpm->gameMode) || gpm->gameState != GameState::Playing) return;
  engine::GameObject* item = other->gameObject();
  if (!item->compareTag("ObjectSearch")) return;
  auto* search = item->getComponent<ItemSearch>();
  if (!search || search->done) return;
  search->done = true;
  LevelManager::Instance()->SuccessItem(item);
}

void GlassZoom::start() {
  basePosition_ = transform().position();
  baseScale_ = transform().localScale();
}

void GlassZoom::update() {
  Vec3 pos = basePosition_;
  Vec3 scale = baseScale_;
  MoveGlass* glass = MoveGlass::Instance.get();
  if (glass && glass->gameObject()->activeInHierarchy()) {
    Vec2 c = glass->transform().position().xy();
    Vec2 p = c + (basePosition_.xy() - c) * zoom;
    pos = {p.x, p.y, basePosition_.z};
    scale = {baseScale_.x * zoom, baseScale_.y * zoom, baseScale_.z};
  }
  transform().setPosition(pos);
  transform().setLocalScale(scale);
}

}  // namespace game
