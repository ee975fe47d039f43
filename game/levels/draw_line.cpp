/*
 * Holds two independent components. DrawLine turns a press, hold and release into a stroke: the
 * press restarts the line, held frames move a smoothed tip and append points to the renderer and
 * the collider alike, and the release hides the line and keeps a copy of the stroke for
 * strokeEndingNow. One line object is reused for all strokes until ResetLine replaces it.
 * PlayController gives its target sprite a transparent mask and paints an opaque square into it at
 * each active brush every frame.
 */
#include "game/levels/draw_line.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "engine/time/time.h"
#include "game/core/constant.h"
#include "game/gameplay/game_play_manager.h"

namespace game {

bool isDrawnLine(engine::Collider2D* other) {
  return other && other->gameObject() && other->gameObject()->compareTag("line");
}

using engine::Vec2;
using engine::Vec3;

void DrawLine::start() {
  camMain = engine::Camera::main();
  ResetLine();
  if (Pen) cachePos = Pen->transform().position().xy();
}

void DrawLine::onEnable() {
  // The first enable happens before start(); start makes the first line.
  if (camMain) ResetLine();
}

// The line was instantiated without a parent, so it is not destroyed along with this object's
// children.
void DrawLine::onDestroy() {
  if (currentLine) world().destroy(currentLine.get());
}

void DrawLine::ResetLine() {
  auto& world = this->world();
  // The previous level's line is not needed any more; keep only one line object alive.
  if (currentLine) world.destroy(currentLine.get());
  // Cleared before the template is loaded, so a failed load leaves empty references, which the
  // drawing steps test for, and not ones to the old line.
  currentLine.reset();
  lineRenderer.reset();
  edgeCollider.reset();
  auto res = engine::SceneLoader::instantiate(linePrefab, world, nullptr);
  if (!res.ok() || res.roots.empty()) {
    engine::log::error("line template '{}' could not be made", linePrefab);
    return;
  }
  engine::GameObject* line = res.roots[0];
  // Stays inactive until CreateLine, so no line shows or collides before the first press.
  line->setActive(false);
  currentLine = line;
  lineRenderer = line->getComponent<engine::LineRenderer>();
  edgeCollider = line->getComponent<engine::EdgeCollider2D>();
}

Vec2 DrawLine::pointerWorld() const {
  engine::Camera* cam = camMain ? camMain.get() : engine::Camera::main();
  Vec2 screen = engine::Input::pointerPosition();
  return cam ? cam->screenToWorld(screen).xy() : screen;
}

void DrawLine::update() {
  GamePlayManager* gpm = GamePlayManager::Instance();
  if (gpm->showTutLv2 || gpm->gameMode != GameMode::Draw) return;
  Vec2 w = pointerWorld();
  // Only the press asks for the Playing state. A stroke already begun is still closed by the
  // release below if play stops meanwhile, as long as the mode stays Draw and showTutLv2 is off.
  if (engine::Input::pointerDown() && gpm->gameState == GameState::Playing) CreateLine();
  if (engine::Input::pointerHeld()) {
    // The tip covers a share of the remaining way each frame: at smoothMouse 0.5, from 0 towards a
    // finger held at 4, it goes to 2, 3, then 3.5.
    mouse = Vec2::lerp(cachePos, w, smoothMouse);
    if (Pen) Pen->transform().setPosition({mouse + offset, 0});
    cachePos = mouse;
    // Points closer than 0.1 to the last one are dropped, which keeps a resting finger from
    // growing the line. The empty test must come first, as back() on an empty vector is undefined.
    if (!fingerPositions.empty() && Vec2::distance(mouse, fingerPositions.back()) > 0.1f) UpdateLine(mouse);
  }
  if (engine::Input::pointerUp()) {
    // Copied before fingerPositions is overwritten below; otherwise strokeEndingNow would hand out
    // two equal release points.
    if (drawing_) {
      endedStroke_ = fingerPositions;
      endedFrame_ = engine::Time::frameCount();
      drawing_ = false;
    }
    if (lineRenderer) {
      // Back to two points here because CreateLine sets positions 0 and 1 without touching the
      // count.
      lineRenderer->setPositionCount(2);
      lineRenderer->setPosition(0, {w, 0});
      lineRenderer->setPosition(1, {w, 0});
    }
    fingerPositions = {w, w};
    if (currentLine) currentLine->setActive(false);
    if (Pen) Pen->setActive(false);
  }
}

void DrawLine::CreateLine() {
  Vec2 p = pointerWorld();
  drawing_ = true;
  fingerPositions = {p, p};
  if (lineRenderer) {
    lineRenderer->setPosition(0, {p, 0});
    lineRenderer->setPosition(1, {p, 0});
  }
  // The new points first, then the line back into the world: its collider is built once, from
  // them, instead of taking the last stroke's shapes back for a moment.
  if (edgeCollider) edgeCollider->setPoints(fingerPositions);
  if (currentLine) currentLine->setActive(true);
  if (Pen) {
    Pen->setActive(true);
    Pen->transform().setPosition({p, 0});
  }
  // Smoothing starts at the press; from the old cachePos the tip would glide in from elsewhere and
  // draw a stray segment.
  cachePos = p;
  if (drawSound && engine::Prefs::getInt(Constant::SoundMute, 0) == 0) drawSound->play();
}

void DrawLine::UpdateLine(Vec2 q) {
  fingerPositions.push_back(q);
  if (lineRenderer) {
    lineRenderer->setPositionCount(lineRenderer->positionCount() + 1);
    lineRenderer->setPosition(lineRenderer->positionCount() - 1, {q, 0});
  }
  if (edgeCollider) edgeCollider->addPoint(q);  // one more segment, not a rebuilt line
}

// The result points into this object's own vectors, so use it within the frame or copy it.
const std::vector<Vec2>* DrawLine::strokeEndingNow() const {
  if (!engine::Input::pointerUp()) return nullptr;
  if (drawing_) return &fingerPositions;  // our release step has not run yet
  return endedFrame_ == engine::Time::frameCount() ? &endedStroke_ : nullptr;
}

// ---- the reveal painter ----

void PlayController::start() {
  if (!targetSpriteRenderer || !targetSpriteRenderer->sprite()) {
    engine::log::warn("reveal painter on '{}' has no target sprite", gameObject()->name());
    return;
  }
  // The mask is square whatever the sprite's shape, and an odd setting is pulled into range: 0
  // becomes 16.
  int n = std::clamp(alphaTextureSize, 16, 4096);
  alphaTexture = std::make_shared<engine::Texture2D>(n, n, engine::Color::clear());
  alphaTexture->apply();
  targetSpriteRenderer->setAlphaMask(alphaTexture);
}

void PlayController::update() {
  if (!alphaTexture || !targetSpriteRenderer || !targetSpriteRenderer->sprite()) return;
  // The mask covers the sprite's rectangle; brushes paint squares into it, in the target's space.
  engine::Rect local = targetSpriteRenderer->sprite()->localBounds();
  int n = alphaTexture->width();
  engine::Transform& target = targetSpriteRenderer->transform();
  for (auto& brush : paintObjects) {
    if (!brush || !brush->gameObject()->activeInHierarchy()) continue;
    // In the target's own space the painted area stays right when the target is moved, rotated or
    // scaled.
    Vec2 p = target.inverseTransformPoint(brush->transform().position().xy());
    float r = brush->radius;
    // Maps a local coordinate to a mask pixel. With origin -1, size 2 and n 1024, a brush at 0
    // with radius 0.1 spans 460.8 to 563.2; floor and ceil widen that to 460 and 564, the end
    // being exclusive.
    auto toPx = [&](float v, float origin, float size) { return (v - origin) / size * n; };
    int x0 = static_cast<int>(std::floor(toPx(p.x - r, local.x, local.w)));
    int x1 = static_cast<int>(std::ceil(toPx(p.x + r, local.x, local.w)));
    int y0 = static_cast<int>(std::floor(toPx(p.y - r, local.y, local.h)));
    int y1 = static_cast<int>(std::ceil(toPx(p.y + r, local.y, local.h)));
    // Clamping keeps the fill inside the pixel buffer. A brush wholly outside ends with start >=
    // end, such as 1100 and 1024, and is skipped.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, n);
    y1 = std::min(y1, n);
    if (x0 >= x1 || y0 >= y1) continue;
    std::uint32_t* px = alphaTexture->pixels();
    const std::uint32_t opaque = engine::Texture2D::pack8(255, 255, 255, 255);
    for (int y = y0; y < y1; ++y) std::fill(px + y * alphaTexture->stride() + x0, px + y * alphaTexture->stride() + x1, opaque);
    alphaTexture->applyRect({x0, y0, x1 - x0, y1 - y0});
  }
}

void PlayController::Clear() {
  if (!alphaTexture) return;
  alphaTexture->fill(engine::Color::clear());
  alphaTexture->apply();
}

void PlayController::onDestroy() {
  if (targetSpriteRenderer) targetSpriteRenderer->setAlphaMask(nullptr);
  alphaTexture.reset();
}

}  // namespace game
