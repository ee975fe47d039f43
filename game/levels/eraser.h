// The Delete mode's input controller: one object of the play scene, shown for Delete levels.
//
// It keeps the current level's erasable pictures (ObjectEraser, in registration order), moves a
// visible eraser after the finger with smoothing, erases the first picture whose hit rectangle
// holds the eraser, restores every picture when the finger lifts, and answers whether the stroke
// that just ended solved the level (CheckWin). Its step runs before the other components' (update
// order -10), so a level that asks CheckWin on the release frame sees the whole stroke.
//
// Entering a picture takes three frames: the first selects it, the second records the stroke's
// start point on it, the third erases. Leaving and re-entering starts a new segment.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/singleton.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/object_eraser.h"

namespace engine { class ComponentRegistry; }

namespace game {

class Eraser : public engine::Singleton<Eraser> {
 public:
  // ======== given members ========
  // ---- template ----
  engine::Vec2 offset;                             // added to the finger's world point while erasing
  float smoothMouse = 0.5f;                        // fraction of the remaining way covered per frame
  int erSize = 40;                                 // brush radius, texture pixels
  engine::Ref<engine::SpriteRenderer> eraserRender;  // the visible eraser, shown only during a stroke
  // ---- state ----
  std::vector<engine::Ref<ObjectEraser>> objectErasers;  // the level's pictures, registration order
  engine::Ref<ObjectEraser> curObjectEraser;             // the picture the eraser is over, or none
  PixelPoint lastPos;                                    // kept for the level data; not read
  bool isMouseDown = false;                              // a stroke is in progress
  engine::Ref<engine::Camera> cam;
  engine::Transform* m_Transform = nullptr;  // own transform (lives as long as this component)
  engine::Vec2 cachePos;                     // eraser position after the previous step
  engine::Vec2 mouse;                        // the current target: finger + offset
  engine::Vec2 vector;                       // the smoothed eraser position: the stroke point
  bool checkCollisionTexture = false;        // the eraser is over curObjectEraser

  void awake() override;
  void start() override;
  void update() override;  // the stroke step

  void AddObjectEraser(ObjectEraser* eraser);  // called by each picture when it starts
  void ResetEraser();                          // forgets every picture (after a solved level)
  void OnSpawnLevel();                         // a Delete level was set up: nothing is selected
  void EventOnMouseDown();                     // press on the Delete input area: starts a stroke
  // True when every live registered picture passes its test for the stroke just ended; false
  // with none. Runs every test (each zeroes its counter) even after a failure. The eraser steps
  // before the level (update order -10), so on the release frame the whole stroke is in.
  bool CheckWin();

  // ======== the project's own helpers ========
  void onDisable() override;  // a stroke cut short by hiding the eraser ends as a release would
  // True in the frame a stroke ended that changed a picture or travelled far enough to be a try.
  bool strokeEndedNow() const;
  // The pictures that stroke had changed; they are whole again.
  std::vector<engine::SpriteRenderer*> restoredByStroke() const;
  static constexpr float kMinTry = 0.4f;  // world units; a shorter stroke that erased nothing is a tap

 private:
  engine::Vec2 pointerWorld() const;
  void endStroke();
  float strokeLength_ = 0;
  std::int64_t endedFrame_ = -1;
  std::vector<engine::Ref<engine::SpriteRenderer>> restored_;
};


}  // namespace game
