#include "game/effects/change_save_area.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {
// The screen's safe area; the whole screen the canvas fits when no platform is provided.
engine::IntRect screenSafeArea(const engine::World& world) {
  if (auto* platform = world.service<engine::Platform>()) return platform->safeArea();
  engine::Vec2 px = engine::Canvas::screenSize();
  return {0, 0, static_cast<int>(px.x), static_cast<int>(px.y)};
}
bool same(const engine::IntRect& a, const engine::IntRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
}  // namespace

void ChangeSaveArea::awake() { canvas = gameObject()->getComponent<engine::Canvas>(); }

void ChangeSaveArea::start() {
  lastSafeArea = screenSafeArea(world());
  ApplySafeArea();
}

void ChangeSaveArea::update() {
  engine::IntRect now = screenSafeArea(world());
  if (same(now, lastSafeArea)) return;
  lastSafeArea = now;
  ApplySafeArea();
}

void ChangeSaveArea::ApplySafeArea() {
  if (!SafeAreaRect) return;
  engine::IntRect r = screenSafeArea(world());
  // The canvas's pixel rectangle: the screen the root canvas fits.
  engine::Vec2 px = engine::Canvas::screenSize();
  if (px.x <= 0 || px.y <= 0) return;
  SafeAreaRect->setAnchorMin({r.x / px.x, r.y / px.y});
  SafeAreaRect->setAnchorMax({(r.x + r.w) / px.x, (r.y + r.h) / px.y});
}

}  // namespace game
