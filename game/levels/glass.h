// The Search and Xray glasses of the play scene and what they find.
//
// MoveGlass steers its object after the finger (smoothed, clamped to the play area, sitting up and
// to the left of the finger so the finger holds the handle). CheckMask, next to the glass's trigger
// collider, reports items tagged "ObjectSearch" that carry an ItemSearch to LevelManager::SuccessItem,
// each item once. GlassZoom keeps a level's enlarged copy of its picture centred on the magnifier,
// so the lens (a SpriteMask) shows the picture enlarged. Positions are world units.
#pragma once
#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/render/camera.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class MoveGlass : public engine::Component {
 public:
  static inline engine::Ref<MoveGlass> Instance;  // the most recently created glass

  float smoothFollow = 0.25f;  // share of the remaining way to the target covered each frame
  engine::Vec2 Offset;         // added to the finger position; (-1.1, 1.1) on creation
  engine::Vec2 _cameraPos;     // this frame's clamped target
  engine::Vec2 _objLastPost;   // the glass position after the previous step
  engine::Vec2 vector;         // this frame's smoothed position
  engine::Ref<engine::Camera> _camera;
  bool win = false;      // not read by the logic
  bool clickUI = false;  // the current press is not the glass's (it began on the interface, or
                         // before the glass could see it); it never steers

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
};

// The find test of a glass: lives on the object of the glass's trigger collider.
class CheckMask : public engine::Component {
 public:
  void onTriggerEnter2D(engine::Collider2D* other) override;
};

// An item the glass can find; `done` once found, so it is never found twice.
class ItemSearch : public engine::Component {
 public:
  bool done = false;
};

// On a level's enlarged copy of (part of) its picture, whose sprites are VisibleInsideMask: each
// frame scales the copy by `zoom` about the centre of the active glass, so inside the lens the
// point under the centre stays put and everything around it is enlarged. The copy is authored
// exactly over the picture (same position and scale); without an active glass it stays there.
class GlassZoom : public engine::Component {
 public:
  float zoom = 1.6f;  // enlargement inside the lens

  void start() override;
  void update() override;

 private:
  engine::Vec3 basePosition_;  // the authored world position
  engine::Vec3 baseScale_;     // the authored local scale
};


}  // namespace game
