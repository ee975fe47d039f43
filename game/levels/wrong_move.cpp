/*
 * Answers a failed move with a visible effect and a sound. The calls only start effects: they set
 * the remaining times, which update counts down to fade the line and blend tinted pictures back to
 * their stored colours. Erase and Tap share one flash list and one timer. Each accepted move ends
 * in nope, which counts it and plays the sound.
 */
#include "game/levels/wrong_move.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/constant.h"

namespace game {

using engine::Vec2;

void WrongMove::start() {
  if (afterImage) afterImage->gameObject()->setActive(false);
}

void WrongMove::update() {
  if (flashLeft_ > 0) {
    flashLeft_ = std::max(0.0f, flashLeft_ - static_cast<float>(engine::Time::deltaTime()));
    // Runs from 0 at the start of the flash to 1 at its end: with 0.15 of 0.45 s left it is 0.67,
    // two thirds of the way back.
    float t = flashSeconds > 0 ? 1.0f - flashLeft_ / flashSeconds : 1.0f;
    for (auto& [sr, own] : flashing_) {
      if (!sr) continue;
      engine::Color from{failColor.r, failColor.g, failColor.b, own.a};
      sr->setColor(flashLeft_ > 0 ? engine::Color::lerp(from, own, t) : own);
    }
    if (flashLeft_ <= 0) flashing_.clear();
  }
  if (afterImageLeft <= 0 || !afterImage) return;
  afterImageLeft -= static_cast<float>(engine::Time::deltaTime());
  if (afterImageLeft <= 0) {
    afterImageLeft = 0;
    afterImage->gameObject()->setActive(false);
    return;
  }
  engine::Color c = failColor;
  c.a = failColor.a * std::clamp(afterImageLeft / fadeSeconds, 0.0f, 1.0f);
  afterImage->color = c;
}

// Measured along the path, not from first to last point, so a closed loop still counts as a try.
// Fewer than two points give 0.
float WrongMove::pathLength(const std::vector<Vec2>& points) {
  float len = 0;
  for (size_t i = 1; i < points.size(); ++i) len += Vec2::distance(points[i - 1], points[i]);
  return len;
}

void WrongMove::Stroke(const std::vector<Vec2>& points) {
  if (pathLength(points) < kMinStroke) return;
  if (afterImage) {
    std::vector<engine::Vec3> ps;
    ps.reserve(points.size());
    for (Vec2 p : points) ps.push_back({p.x, p.y, 0});
    afterImage->setPositions(ps);
    afterImage->color = failColor;
    afterImage->gameObject()->setActive(true);
    afterImageLeft = fadeSeconds;
  }
  nope();
}

void WrongMove::Erase(const std::vector<engine::SpriteRenderer*>& restored) {
  flash(restored);
  nope();
}

void WrongMove::flash(const std::vector<engine::SpriteRenderer*>& pictures) {
  // The pictures pop back tinted and settle to their own colours, so the undo is seen. A picture
  // still settling from an earlier flash keeps the colours it had before that one.
  for (engine::SpriteRenderer* sr : pictures) {
    if (!sr) continue;
    auto known = std::find_if(flashing_.begin(), flashing_.end(), [sr](auto& f) { return f.first.get() == sr; });
    engine::Color own = known != flashing_.end() ? known->second : sr->color();
    if (known == flashing_.end()) flashing_.emplace_back(engine::Ref<engine::SpriteRenderer>(sr), own);
    // The picture's own alpha is kept, so a half-transparent one does not turn more opaque.
    sr->setColor({failColor.r, failColor.g, failColor.b, own.a});
  }
  // One timer serves the whole list, so a new flash also restarts the blend of pictures still
  // settling.
  if (!flashing_.empty()) flashLeft_ = flashSeconds;
}

void WrongMove::Drop() { nope(); }

void WrongMove::Tap(engine::GameObject* target) {
  if (target) {
    // A head shake that ends where it began (a second tap during it does not stack another), and
    // the tapped picture flashes like an undone erase.
    std::erase_if(shaking_, [](const auto& s) { return !s.first || !s.second.isActive(); });
    // The entries left are running shakes, so a match means the target is still moving.
    const bool shaking = std::any_of(shaking_.begin(), shaking_.end(), [&](const auto& s) { return s.first.get() == target; });
    if (!shaking)
      shaking_.emplace_back(engine::Ref<engine::GameObject>(target),
                            engine::tween::shakeRotation(target, tapShakeSeconds, tapShakeDegrees, 14, 0, true));
    std::vector<engine::SpriteRenderer*> pictures;
    target->getComponentsInChildren<engine::SpriteRenderer>(pictures, false);
    flash(pictures);
  }
  nope();
}

void WrongMove::nope() {
  ++answered;
  // Muted moves are counted too. Stopping first makes a quick second mistake start the sound over.
  if (nopeSound && engine::Prefs::getInt(Constant::SoundMute, 0) == 0) {
    nopeSound->stop();
    nopeSound->play();
  }
}

}  // namespace game
