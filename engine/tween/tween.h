// Tweens: a value moves from where it is to a target over a duration, eased, then the tween ends.
//
//   tween::move(go, {0, 2, 0}, 0.5f).ease(Ease::OutBack).onComplete([] { ... });
//
// Contract, for every function below:
// - Default ease is OutQuad; the tween starts counting at the next TweenSystem::update() (once a
//   frame, after routines) and advances by Time::deltaTime(), or real time with .unscaled().
// - The start value is read when the tween starts (after its delay); the last frame writes the
//   target exactly; onComplete runs once; then the tween is gone.
// - A tween belongs to its target object (and component): once that is destroyed the tween is
//   dropped silently, without writing or calling back. A null target gives a log line and an
//   inactive handle.
// - Durations are seconds; positions are world units (canvas units for UI); angles are degrees.
// - Several tweens on the same property all write, in creation order; kill the old one first.
#pragma once
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class GameObject;
class SpriteRenderer;
class Image;

namespace tween {

// ---- transform ----
TweenHandle move(GameObject* go, Vec3 to, float duration);        // world position
TweenHandle localMove(GameObject* go, Vec3 to, float duration);   // position relative to the parent
TweenHandle scale(GameObject* go, Vec3 to, float duration);       // local scale
TweenHandle scale(GameObject* go, float to, float duration);      // uniform local scale (x, y and z)
TweenHandle scaleX(GameObject* go, float to, float duration);     // local scale x only
TweenHandle scaleY(GameObject* go, float to, float duration);     // local scale y only
TweenHandle rotate(GameObject* go, float degrees, float duration);  // world rotation, no wrap-around

// ---- shakes: oscillate around the value at the start, end exactly on it ----
// vibrato: swings per second; randomness: degrees the swing direction may turn from straight back
// (0..180); fadeOut: the swings shrink to nothing by the end. Shakes ignore .ease() and .relative().
TweenHandle shakeScale(GameObject* go, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
TweenHandle shakeScale(GameObject* go, float duration, float strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
// Strength in degrees (only z matters for a 2D rotation).
TweenHandle shakeRotation(GameObject* go, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
TweenHandle shakeRotation(GameObject* go, float duration, float strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);

// ---- sprites and images (end with the component as well as its object) ----
TweenHandle spriteColor(SpriteRenderer* sr, Color to, float duration);  // all four channels
TweenHandle spriteFade(SpriteRenderer* sr, float alpha, float duration);  // alpha only
TweenHandle imageFill(Image* img, float to, float duration);             // fill amount, 0..1
TweenHandle imageColor(Image* img, Color to, float duration);            // all four channels

// ---- anything else ----
// Calls setter(v) each frame with v going from `from` to `to`; relative() makes `to` an offset
// from `from`. The setter must only touch things that live as long as `owner`.
TweenHandle value(GameObject* owner, float from, float to, float duration, std::function<void(float)> setter);
// Calls fn once after `delay` seconds (its onComplete); dropped silently if owner dies first.
TweenHandle delayedCall(GameObject* owner, float delay, std::function<void()> fn);

// Ends every tween of `go` (including its components' tweens); with complete, each jumps to its end
// value and runs its callback. Children's tweens are not touched.
void killAll(GameObject* go, bool complete = false);

}  // namespace tween
}  // namespace engine
