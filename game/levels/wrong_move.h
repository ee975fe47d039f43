// The answer to a move that did not solve the level. A wrong line leaves a red after-image that
// fades out, a wrong erase shows its picture coming back, a wrong drop shakes the item where it
// lies, a tap out of turn shakes what was tapped; each says "nope" with a short sound (muted with the other effects). One object of the play
// scene carries it; the mode code calls it when it judges a move wrong.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/object/singleton.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_handle.h"

namespace engine { class ComponentRegistry; }

namespace game {

class WrongMove : public engine::Singleton<WrongMove> {
 public:
  // ---- template ----
  engine::Ref<engine::AudioSource> nopeSound;   // the short "nope"
  engine::Ref<engine::LineRenderer> afterImage;  // a hidden line that shows a failed stroke
  float fadeSeconds = 0.7f;                     // the after-image fades out over this time
  engine::Color failColor{1.0f, 0.36f, 0.32f, 0.9f};  // the after-image and the restore's flash
  float flashSeconds = 0.45f;                   // a restored picture flashes back to its colours
  float tapShakeSeconds = 0.5f;                 // a tap out of turn: the head shake's length
  float tapShakeDegrees = 12;                   // and its swing
  // ---- state ----
  int answered = 0;          // wrong moves answered in this run
  float afterImageLeft = 0;  // seconds until the after-image is gone

  void start() override;
  void update() override;

  // A drawn line that did not solve the level: its points, in world units.
  void Stroke(const std::vector<engine::Vec2>& points);
  // An erase stroke that did not solve the level: the pictures it had changed (now whole again).
  void Erase(const std::vector<engine::SpriteRenderer*>& restored);
  // An item let go where it does not belong (the item shakes by itself).
  void Drop();
  // A tap on something whose turn has not come (an ordered-taps level): it shakes its head and
  // flashes, so the tap is seen to be wrong although nothing changes.
  void Tap(engine::GameObject* target);

  // A stroke shorter than this is a tap, not a try: it gets no answer.
  static constexpr float kMinStroke = 0.4f;
  static float pathLength(const std::vector<engine::Vec2>& points);

 private:
  void nope();
  void flash(const std::vector<engine::SpriteRenderer*>& pictures);  // tinted, settling back
  std::vector<std::pair<engine::Ref<engine::GameObject>, engine::TweenHandle>> shaking_;
  std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::Color>> flashing_;  // picture, own colours
  float flashLeft_ = 0;
};


}  // namespace game
