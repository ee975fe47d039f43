// Tweens of sprite and image components: they end with the component as well as its object.
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_state.h"
#include "engine/ui/image.h"

namespace engine::tween {

using namespace tween_detail;

namespace {

// Wraps one component property in a driver whose accessors hold a Ref: once the component is gone,
// the getter yields V{} and the setter writes nothing. V is deduced from the target value, so
// spriteFade blends a float and spriteColor a Color.
template <typename C, typename V, typename Get, typename Set>
TweenHandle componentTween(C* c, V to, float duration, const char* what, Get get, Set set) {
  Ref<C> ref(c);
  auto driver = std::make_unique<PropertyDriver<V>>([ref, get]() -> V { return ref ? get(*ref) : V{}; },
                                                    [ref, set](const V& v) { if (ref) set(*ref, v); }, to);
  // Passing c as well as its object lets targetAlive() fail when either is destroyed. A null c
  // becomes a null owner, which launch() logs and answers with an empty handle.
  return launch(c ? c->gameObject() : nullptr, c, std::move(driver), duration, what);
}

}  // namespace

TweenHandle spriteColor(SpriteRenderer* sr, Color to, float duration) {
  return componentTween(sr, to, duration, "spriteColor", [](SpriteRenderer& s) { return s.color(); },
                        [](SpriteRenderer& s, Color v) { s.setColor(v); });
}

// Each write reads the colour afresh and replaces only a, so changes made to r, g or b during the
// fade survive.
TweenHandle spriteFade(SpriteRenderer* sr, float alpha, float duration) {
  return componentTween(sr, alpha, duration, "spriteFade", [](SpriteRenderer& s) { return s.color().a; },
                        [](SpriteRenderer& s, float a) { Color c = s.color(); c.a = a; s.setColor(c); });
}

TweenHandle imageFill(Image* img, float to, float duration) {
  return componentTween(img, to, duration, "imageFill", [](Image& i) { return i.fillAmount(); },
                        [](Image& i, float v) { i.setFillAmount(v); });
}

TweenHandle imageColor(Image* img, Color to, float duration) {
  return componentTween(img, to, duration, "imageColor", [](Image& i) { return i.color(); },
                        [](Image& i, Color v) { i.setColor(v); });
}

}  // namespace engine::tween
