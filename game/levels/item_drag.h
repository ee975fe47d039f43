// The Drag mode's draggable item: follows the finger smoothly (clamped to the play area) once it
// is grabbed within `distance` of its position, snaps onto the level's target when dropped near
// it (or wins when dragged far enough away in move-out levels), and wobbles now and then to
// invite the player.
//
// Positions are world units; the item moves in the plane z = 0. It reads the level's target and
// rule from LevelManager (`posSuccessDrag`, `moveOut`) and reports success through ShowSuccess.
#pragma once
#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The area the dragged item and the glasses stay in: x in [-6, 6], y in [-5.5, 9.6] (world units).
engine::Vec2 clampToPlayArea(engine::Vec2 p);

class ItemDrag : public engine::Component {
 public:
  // ======== given members ========
  bool done = false;           // not read by the logic
  float smoothFollow = 0.25f;  // share of the remaining way to the finger covered each frame
  engine::Vec2 Offset;         // added to the finger position; (0, 0) on creation
  engine::Vec2 _cameraPos;     // this frame's clamped drag target
  engine::Vec2 _objLastPost;   // the item's position after the previous frame's step
  engine::Vec2 vector;         // this frame's smoothed position
  engine::Ref<engine::Camera> _camera;
  bool win = false;   // success has been reached (a snap may still be gliding); no further grabs
  bool move = false;  // the item is being dragged
  engine::Ref<engine::GameObject> m_Tranform;  // the item itself
  float distance = kSnapRadius;  // grab radius, world units; set to 1.5 at start
  engine::Vec2 vectorDistance;   // item minus finger at the moment of the grab
  engine::Vec3 rotateItem, rotate1, rotate2;  // not read by the logic

  void awake() override;
  void start() override;
  void update() override;

  // The attention wobble: a 2 s rotation shake, only while idle and playing.
  void CallAnimShake();

  // ======== the project's own helpers ========
  static constexpr float kSnapRadius = 1.5f;    // drop closer than this to the target: snapped on
  static constexpr float kSnapSeconds = 0.25f;  // length of the snap glide
  static constexpr float kMoveOutDistance = 4.5f;  // move-out levels: this far from the target wins
  static constexpr float kMinTry = 0.4f;  // a drop this close to where the item was grabbed is a tap

 private:
  engine::Vec2 pointerWorld();
  void goalTest();
  engine::TweenHandle shake_;
  engine::Vec2 grabbedAt_;  // where the item was when this grab began
};


}  // namespace game
