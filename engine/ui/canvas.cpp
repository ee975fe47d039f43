/*
 * Converts between screen pixels and canvas units and settles the drawing order of nested
 * canvases. The screen size from the engine config and the root canvas's reference size give
 * scaleFactor(), on which size(), rect() and both point conversions rest. The scale is worked out
 * afresh on each call, so a changed setting shows at once. An enabled canvas registers with the
 * UiSystem when the world has one.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine_config.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::setReferenceResolution(float w, float h) {
  referenceWidth_ = w;
  referenceHeight_ = h;
}

void Canvas::setMatchWidthOrHeight(float m) { matchWidthOrHeight_ = clamp01(m); }

int Canvas::sortingOrder() const {
  // Any other nested canvas ignores its own sortingOrder_ and asks upwards until a canvas
  // overrides or is the root.
  if (isRootCanvas() || overrideSorting_) return sortingOrder_;
  Canvas* p = parentCanvas();
  return p ? p->sortingOrder() : sortingOrder_;
}

Vec2 Canvas::screenSize() {
  const World* world = World::active();
  const EngineConfig* cfg = world ? world->service<const EngineConfig>() : nullptr;
  if (!cfg) return {1080, 1920};
  const auto& d = cfg->device;
  // At least one pixel each way keeps log2 in scaleFactor() finite.
  return {static_cast<float>(std::max(1, d.width)), static_cast<float>(std::max(1, d.height))};
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  Vec2 screen = screenSize();
  // A broken reference size must not make the interface vanish or divide by zero.
  float rw = referenceWidth_ > 0 ? referenceWidth_ : 1080.0f;
  float rh = referenceHeight_ > 0 ? referenceHeight_ : 1920.0f;
  float m = clamp01(matchWidthOrHeight_);
  // Blending logarithms lets opposite ratios cancel: 2160 x 960 against 1080 x 1920 gives logW 1
  // and logH -1, so a match of 0.5 yields 2^0 = 1, where averaging 2 and 0.5 would give 1.25.
  float logW = std::log2(screen.x / rw), logH = std::log2(screen.y / rh);
  return std::exp2(lerpf(logW, logH, m));
}

Vec2 Canvas::size() const {
  float s = scaleFactor();
  Vec2 screen = screenSize();
  return {screen.x / s, screen.y / s};
}

Rect Canvas::rect() const {
  Vec2 sz = size();
  return {-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
}

Vec2 Canvas::screenToCanvas(Vec2 screenPx) const {
  Vec2 half = screenSize() * 0.5f;
  return (screenPx - half) / scaleFactor();
}

Vec2 Canvas::canvasToScreen(Vec2 canvasPt) const {
  Vec2 half = screenSize() * 0.5f;
  return half + canvasPt * scaleFactor();
}

Canvas* Canvas::parentCanvas() const {
  for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
    if (auto* c = g->getComponent<Canvas>()) return c;
  return nullptr;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Canvas* p = parentCanvas(); p; p = p->parentCanvas()) root = p;
  return root;
}

void Canvas::onEnable() {
  if (auto* ui = world().service<UiSystem>()) ui->addCanvas(this);
}

void Canvas::onDisable() {
  if (auto* ui = world().service<UiSystem>()) ui->removeCanvas(this);
}

}  // namespace engine
