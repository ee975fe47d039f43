// The root of a screen-space interface: maps the screen to canvas units.
//
// Canvas units are pixels of the reference resolution (1080 x 1920 by default). The scale factor
// (screen pixels per canvas unit) follows the match rule: matchWidthOrHeight 0 keeps the reference
// width, 1 the reference height, values between blend the two logarithmically. The canvas rect
// covers the whole screen, centred on the origin, y up. A Canvas below another Canvas shares the
// outer canvas's space and only groups its subtree for drawing order (with overrideSorting).
#pragma once
#include "engine/core/math.h"
#include "engine/object/component.h"

namespace engine {

class ComponentRegistry;

class Canvas : public Component {
 public:
  float referenceWidth() const { return referenceWidth_; }
  float referenceHeight() const { return referenceHeight_; }
  void setReferenceResolution(float w, float h);
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void setMatchWidthOrHeight(float m);
  int sortingOrder() const;  // the effective order: own when root or overriding, else the parent's
  void setSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool v) { overrideSorting_ = v; }

  float scaleFactor() const;              // screen pixels per canvas unit (> 0)
  Vec2 size() const;                      // the screen in canvas units
  Rect rect() const;                      // the screen in canvas units, centred on the origin
  Vec2 screenToCanvas(Vec2 screenPx) const;  // screen pixels (origin bottom-left) to canvas units
  Vec2 canvasToScreen(Vec2 canvasPt) const;  // canvas units to screen pixels

  bool isRootCanvas() const { return rootCanvas() == this; }
  Canvas* rootCanvas() const;             // the outermost Canvas at or above this one
  Canvas* parentCanvas() const;           // the nearest Canvas strictly above, or null

  // The screen size in pixels the canvases fit (the device profile's frame).
  static Vec2 screenSize();

  void onEnable() override;
  void onDisable() override;

 private:
  friend void registerUiComponents(ComponentRegistry& reg);
  float referenceWidth_ = 1080, referenceHeight_ = 1920;
  float matchWidthOrHeight_ = 0;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

}  // namespace engine
