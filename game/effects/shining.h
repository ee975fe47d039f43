// A light sweep across a picture: every few seconds a soft band of light crosses the image or
// sprite on the same object. It drives two parameters of the picture's material, "_Width" (the
// band's width) and "_TimeController" (0 to 1 across the picture); the renderer draws the band.
#pragma once
#include "engine/object/component.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"

namespace game {

class Shining : public engine::Component {
 public:
  // ======== given members ========
  float width = 0.2f;         // "_Width"
  float shiningTime = 1.0f;   // seconds of one sweep
  engine::Ref<engine::Image> image;
  engine::Ref<engine::SpriteRenderer> sprite;
  float waitForSeconds = 1.0f;  // the pause between sweeps

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Routine sweep(engine::Material* material, engine::Ref<engine::Component> owner);
  engine::RoutineHandle imageSweep_, spriteSweep_;
};

}  // namespace game
