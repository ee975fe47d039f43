#include "game/effects/shining.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/time/time.h"

namespace game {

void Shining::awake() {
  image = gameObject()->getComponent<engine::Image>();
  sprite = gameObject()->getComponent<engine::SpriteRenderer>();
}

void Shining::onEnable() {
  if (image) imageSweep_ = startRoutine(sweep(&image->material(), engine::Ref<engine::Component>(image.get())));
  if (sprite) spriteSweep_ = startRoutine(sweep(&sprite->material(), engine::Ref<engine::Component>(sprite.get())));
}

void Shining::onDisable() {
  stopRoutine(imageSweep_);
  stopRoutine(spriteSweep_);
  // A sweep cut short must not leave its band half way across the picture.
  if (image) image->material().setFloat(engine::Material::kTimeController, 0);
  if (sprite) sprite->material().setFloat(engine::Material::kTimeController, 0);
}

engine::Routine Shining::sweep(engine::Material* material, engine::Ref<engine::Component> owner) {
  for (;;) {
    float t = 0;
    // A zero or negative duration would never advance: such a sweep crosses in one frame.
    float speed = shiningTime > 0 ? 1.0f / shiningTime : 1e6f;
    if (!owner) co_return;  // the picture was removed; the material went with it
    material->setFloat(engine::Material::kWidth, width);
    while (t <= shiningTime) {
      t += engine::Time::deltaTime();
      if (!owner) co_return;
      material->setFloat(engine::Material::kTimeController, std::clamp(t * speed, 0.0f, 1.0f));
      co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{waitForSeconds};
  }
}

}  // namespace game
