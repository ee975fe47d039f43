/*
 * Keeps the enabled cameras in one static list and turns the first usable one into a CameraView,
 * the plain value that does the coordinate maths. Camera's own conversions build a new view on
 * each call, so they follow its current position, zoom and screen size.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine_config.h"
#include "engine/object/world.h"
#include "engine/object/game_object.h"

namespace engine {

namespace {

// Enabled cameras, in the order they were enabled; main() is the first.
std::vector<Camera*>& liveCameras() {
  static std::vector<Camera*> cams;
  return cams;
}

void screenSize(int& w, int& h) {
  const World* world = World::active();
  if (const EngineConfig* cfg = world ? world->service<const EngineConfig>() : nullptr) {
    w = cfg->device.width;
    h = cfg->device.height;
  } else {
    w = 1080;
    h = 1920;
  }
}

}  // namespace

Vec2 CameraView::worldToScreen(Vec2 world) const {
  float k = pixelsPerUnit();
  return {screenWidth * 0.5f + (world.x - center.x) * k, screenHeight * 0.5f + (world.y - center.y) * k};
}

Vec2 CameraView::screenToWorld(Vec2 screen) const {
  float k = pixelsPerUnit();
  return {center.x + (screen.x - screenWidth * 0.5f) / k, center.y + (screen.y - screenHeight * 0.5f) / k};
}

// The y scale is negative because frame rows run downwards. With the default view k is 1920 / 20 =
// 96, so world y = 10 lands on row 960 - 960 = 0, the top.
Affine2 CameraView::worldToFrame() const {
  float k = pixelsPerUnit();
  return {k, 0, 0, -k, screenWidth * 0.5f - k * center.x, screenHeight * 0.5f + k * center.y};
}

// Erases again in case the camera is still listed, since main() would otherwise read a dangling
// pointer.
Camera::~Camera() {
  auto& cams = liveCameras();
  cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

void Camera::onEnable() {
  auto& cams = liveCameras();
  // A repeated enable keeps the camera's place; disabling and enabling again moves it to the back.
  if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
}

void Camera::onDisable() {
  auto& cams = liveCameras();
  cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

Camera* Camera::main() {
  for (Camera* c : liveCameras())
    if (c->isActiveAndEnabled() && !c->isPendingDestroy()) return c;
  return nullptr;
}

CameraView Camera::view() const {
  CameraView v;
  screenSize(v.screenWidth, v.screenHeight);
  v.center = gameObject() ? transform().position().xy() : Vec2{};
  // Zero, negative or NaN sizes become 1e-4, which keeps the division in pixelsPerUnit() finite.
  v.orthographicSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  v.background = backgroundColor;
  return v;
}

CameraView Camera::currentView() {
  if (Camera* c = main()) return c->view();
  CameraView v;
  screenSize(v.screenWidth, v.screenHeight);
  return v;
}

Vec3 Camera::screenToWorld(Vec2 screenPx) const { return Vec3(view().screenToWorld(screenPx), 0); }

Vec2 Camera::worldToScreen(Vec3 world) const { return view().worldToScreen(world.xy()); }

}  // namespace engine
