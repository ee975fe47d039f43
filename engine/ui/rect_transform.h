// The anchored rectangle of a UI object.
//
// The rect hangs from two anchors given as fractions (0..1) of the parent's rect; its size is the
// anchors' span plus sizeDelta, and its pivot (a fraction of the rect) sits at anchoredPosition
// from the anchors' reference point. The object's Transform local position IS the pivot's
// position in the parent's space (the parent's pivot at the origin), in canvas units, so moving or
// tweening the transform moves the element on screen; anchoredPosition() reads it back relative to
// the anchors. When the parent rect changes (another screen size, a resized parent) the anchored
// position is kept, and the local position follows. Rotation and scale of the transforms apply.
//
// A new rect is placed at its anchors (anchored position 0, or the one the file gives) unless its
// transform was already moved. The root Canvas's own rect is the whole screen; a parent without a RectTransform counts as an
// empty rect at its origin.
#pragma once
#include <array>

#include "engine/core/math.h"
#include "engine/object/component.h"

namespace engine {

class Canvas;
class ComponentRegistry;

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vec2 v);  // keeps the anchored position
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vec2 v);
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 v);      // keeps the anchored position (the rect moves around the pivot)
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 v) { sizeDelta_ = v; }
  Vec2 anchoredPosition() const;   // the pivot relative to the anchors' reference point
  void setAnchoredPosition(Vec2 v);

  Vec2 size() const;               // the rect's size in canvas units (before transform scale)
  Rect rect() const;               // local rect, the pivot at the origin
  Rect parentRect() const;         // the parent's rect in the parent's local space
  // Corners in canvas units, in the order lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> worldCorners() const;
  // Local space (this rect's) to canvas units; identity for the root canvas.
  Affine2 canvasMatrix() const;
  // Whether a screen point (pixels, origin bottom-left) falls inside the rect as drawn. False when
  // the object is under no canvas or is scaled to nothing.
  bool containsScreenPoint(Vec2 screenPx) const;
  Canvas* canvas() const;          // the root canvas this rect is drawn on, or null

  // Re-places the transform after a parent rect change; the UI system calls this each frame, the
  // accessors above call it themselves.
  void syncToParent() const;

  void awake() override { syncToParent(); }

 private:
  friend void registerUiComponents(ComponentRegistry& reg);
  Vec2 referencePoint(const Rect& parent) const;
  template <typename F> void keepAnchored(F&& change);

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 initialAnchored_{};        // from the file or an early setter, applied on first placement
  bool hasInitialAnchored_ = false;
  mutable bool placed_ = false;   // the transform has been placed against lastParent_
  mutable Rect lastParent_{};
};

}  // namespace engine
