// The orthographic camera: what part of the world the screen shows, and the background colour.
//
// The view is centred on the camera object's position; `orthographicSize` is half the visible
// height in world units. Screen points are device pixels with the origin at the bottom-left (y up).
#pragma once
#include "engine/core/math.h"
#include "engine/object/component.h"

namespace engine {

// A camera's mapping for one screen size; the renderer uses it for every world draw.
struct CameraView {
  Vec2 center{};              // world point at the screen centre
  float orthographicSize = 10;  // half the visible height, world units
  int screenWidth = 1080, screenHeight = 1920;  // device pixels
  Color background{0, 0, 0, 1};

  float pixelsPerUnit() const { return screenHeight / (2 * orthographicSize); }
  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToWorld(Vec2 screen) const;
  // World units to frame pixels (origin top-left, y down), for the render device.
  Affine2 worldToFrame() const;
};

class Camera : public Component {
 public:
  float orthographicSize = 10;              // half-height of the view, world units
  Color backgroundColor{0.56f, 0.83f, 1.0f, 1};  // the sky of the palette

  ~Camera() override;

  // The first enabled camera on an active object, or null (the renderer then uses a default view:
  // centred on the origin, half-height 10, black background).
  static Camera* main();
  // The view of the main camera (or the default one) on the engine's device screen.
  static CameraView currentView();

  Vec3 screenToWorld(Vec2 screenPx) const;  // z = 0
  Vec2 worldToScreen(Vec3 world) const;
  CameraView view() const;  // this camera on the engine's device screen

  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
