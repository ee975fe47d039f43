/*
 * Adapts the camera, the canvas and a background picture to the screen, each through its own
 * component that checks again every frame. The camera's half-height and the canvas's match value
 * are pure functions of the screen size. The background part compares the view and the picture's
 * bounds with those of its last rebuild, and on a change lays up to eight stretched child sprites
 * around the picture.
 */
#include "game/levels/screen_fit.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/core/engine_config.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace game {

using engine::Rect;
using engine::Vec2;

// ---- PlayfieldFit ----

float PlayfieldFit::halfHeightFor(int screenWidth, int screenHeight, float minWidth, float minHalfHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return minHalfHeight;
  float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  // Half the width divided by the aspect is the half-height that shows the full width. With the
  // defaults, 1080x1920 gives 5.625 / 0.5625 = 10, and 1080x2520 gives 5.625 / 0.4286 = 13.125.
  return std::max(minHalfHeight, minWidth * 0.5f / aspect);
}

void PlayfieldFit::awake() { fit(); }
void PlayfieldFit::update() { fit(); }

void PlayfieldFit::fit() {
  auto* cam = gameObject()->getComponent<engine::Camera>();
  if (!cam) return;
  const auto& device = world().service<const engine::EngineConfig>()->device;
  cam->orthographicSize = halfHeightFor(device.width, device.height, minWidth, minHalfHeight);
}

// ---- InterfaceFit ----

float InterfaceFit::matchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight) {
  if (screenHeight <= 0 || referenceHeight <= 0) return 0;
  // The margin keeps a screen of exactly the reference shape on width matching despite rounding. A
  // 3:4 screen against a 9:16 reference is 0.75 > 0.5626, so the result is 1.
  return screenWidth / screenHeight > referenceWidth / referenceHeight + 1e-4f ? 1.0f : 0.0f;
}

void InterfaceFit::awake() { update(); }

void InterfaceFit::update() {
  auto* canvas = gameObject()->getComponent<engine::Canvas>();
  if (!canvas) return;
  Vec2 screen = engine::Canvas::screenSize();
  float m = matchFor(screen.x, screen.y, canvas->referenceWidth(), canvas->referenceHeight());
  if (canvas->matchWidthOrHeight() != m) canvas->setMatchWidthOrHeight(m);
}

// ---- BackgroundFill ----

namespace {

Rect viewRect() {
  engine::CameraView v = engine::Camera::currentView();
  float halfH = v.orthographicSize;
  float halfW = halfH * static_cast<float>(v.screenWidth) / std::max(1, v.screenHeight);
  return {v.center.x - halfW, v.center.y - halfH, 2 * halfW, 2 * halfH};
}

}  // namespace

void BackgroundFill::start() { rebuild(); }

void BackgroundFill::update() {
  auto* sr = gameObject()->getComponent<engine::SpriteRenderer>();
  if (!sr || !sr->sprite()) return;
  // rebuild stores both rectangles, so a still view costs only this comparison.
  if (viewRect() != lastView_ || sr->bounds() != lastPicture_) rebuild();
}

void BackgroundFill::rebuild() {
  auto* sr = gameObject()->getComponent<engine::SpriteRenderer>();
  if (!sr || !sr->sprite()) return;
  const auto& sprite = *sr->sprite();
  Rect view = viewRect();
  Rect pic = sr->bounds();
  lastView_ = view;
  lastPicture_ = pic;

  engine::IntRect tex = sprite.rect();
  // At least one texel and at most half the shorter side, so opposite strips do not share texels:
  // a sprite 5 pixels high allows 2.
  int e = std::clamp(edgePixels, 1, std::max(1, std::min(tex.w, tex.h) / 2));
  // Strips overlap the picture by a hair, so no seam of sky shows between them.
  const float seam = 0.02f;
  // World-unit gaps between the picture and the view; one is negative where the picture reaches
  // past the view's edge.
  float left = pic.x - view.x, right = view.x + view.w - (pic.x + pic.w);
  float below = pic.y - view.y, above = view.y + view.h - (pic.y + pic.h);
  struct Piece {
    engine::IntRect rect;  // texture pixels
    float need;            // the world width or height to cover; <= 0: not needed
    Rect area;             // world rect to cover
  };
  const float lx = view.x, rx = pic.x + pic.w - seam, by = view.y, ty = pic.y + pic.h - seam;
  const float lw = left + seam, rw = right + seam, bh = below + seam, th = above + seam;
  // The order is that of pieces_, since both are indexed together. A corner is needed only when
  // both gaps beside it are open, hence the min: left 2 with below -1 gives -1 and no corner.
  std::array<Piece, 8> pieces = {{
      {{tex.x, tex.y, e, tex.h}, left, {lx, pic.y, lw, pic.h}},
      {{tex.x + tex.w - e, tex.y, e, tex.h}, right, {rx, pic.y, rw, pic.h}},
      {{tex.x, tex.y, tex.w, e}, below, {pic.x, by, pic.w, bh}},
      {{tex.x, tex.y + tex.h - e, tex.w, e}, above, {pic.x, ty, pic.w, th}},
      {{tex.x, tex.y, e, e}, std::min(left, below), {lx, by, lw, bh}},
      {{tex.x + tex.w - e, tex.y, e, e}, std::min(right, below), {rx, by, rw, bh}},
      {{tex.x, tex.y + tex.h - e, e, e}, std::min(left, above), {lx, ty, lw, th}},
      {{tex.x + tex.w - e, tex.y + tex.h - e, e, e}, std::min(right, above), {rx, ty, rw, th}},
  }};
  auto& world = this->world();
  engine::Vec3 parentScale = transform().lossyScale();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    engine::Ref<engine::GameObject>& obj = pieces_[i];
    // A piece no longer needed is hidden, not destroyed, so it can serve again when the view
    // changes back.
    if (p.need <= 0.001f) {
      if (obj) obj->setActive(false);
      continue;
    }
    if (!obj) {
      engine::GameObject* go = world.createObject(gameObject()->name() + " fill", gameObject());
      auto* fill = go->addComponent<engine::SpriteRenderer>();
      fill->sortingLayer = sr->sortingLayer;
      fill->sortingOrder = sr->sortingOrder;
      fill->setSprite(engine::Sprite::create(sprite.texture(), p.rect, {0.5f, 0.5f}, sprite.pixelsPerUnit()));
      obj = go;
    }
    obj->setActive(true);
    auto* fill = obj->getComponent<engine::SpriteRenderer>();
    fill->setColor(sr->color());
    Vec2 size = fill->sprite() ? fill->sprite()->size() : Vec2{1, 1};
    obj->transform().setPosition({p.area.center(), transform().position().z});
    // The sprite's own size and the parent's scale are divided out, because the parent's scale
    // multiplies the local one: 6 units to cover with a 0.02-unit strip under scale 2 needs 6 /
    // 0.02 / 2 = 150.
    obj->transform().setLocalScale({p.area.w / std::max(1e-4f, size.x) / std::max(1e-4f, parentScale.x),
                                    p.area.h / std::max(1e-4f, size.y) / std::max(1e-4f, parentScale.y), 1});
  }
}

}  // namespace game
