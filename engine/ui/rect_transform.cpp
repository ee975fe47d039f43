/*
 * Turns anchors, pivot and size delta into a local rect, and keeps the Transform's local position
 * in line with the parent's rect. The anchored position is not stored once the rect is placed: it
 * is the local position minus the reference point of lastParent_, so syncToParent() has to run
 * before either is read or written. Size and rect are computed afresh on each call, up the chain
 * of parents; a root canvas supplies its own instead.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// The root canvas on this object, when it is one (its rect is the screen).
Canvas* rootCanvasOn(const GameObject* go) {
  Canvas* c = go ? go->getComponent<Canvas>() : nullptr;
  return c && c->isRootCanvas() ? c : nullptr;
}

}  // namespace

Vec2 RectTransform::referencePoint(const Rect& p) const {
  Vec2 lo{p.x + anchorMin_.x * p.w, p.y + anchorMin_.y * p.h};
  Vec2 hi{p.x + anchorMax_.x * p.w, p.y + anchorMax_.y * p.h};
  return {lerpf(lo.x, hi.x, pivot_.x), lerpf(lo.y, hi.y, pivot_.y)};
}

Rect RectTransform::parentRect() const {
  GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  if (!parent) return {};
  if (auto* rt = parent->getComponent<RectTransform>()) return rt->rect();
  if (Canvas* c = rootCanvasOn(parent)) return c->rect();
  return {};
}

Vec2 RectTransform::size() const {
  if (Canvas* c = rootCanvasOn(gameObject())) return c->size();
  Rect p = parentRect();
  // Anchors 0 and 1 in a parent 200 wide with a delta of -20 give 180; equal anchors leave just
  // the delta.
  return {(anchorMax_.x - anchorMin_.x) * p.w + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * p.h + sizeDelta_.y};
}

Rect RectTransform::rect() const {
  if (Canvas* c = rootCanvasOn(gameObject())) return c->rect();
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::syncToParent() const {
  if (!gameObject() || rootCanvasOn(gameObject())) return;
  Rect p = parentRect();
  Transform& t = transform();
  Vec3 lp = t.localPosition();
  if (!placed_) {
    // An untouched transform starts at the anchors (anchored position 0 unless one was given), so
    // a stretched rect fills its anchors; one that was already placed keeps its position.
    if (hasInitialAnchored_ || lp.xy() == Vec2{}) t.setLocalPosition({referencePoint(p) + initialAnchored_, lp.z});
    placed_ = true;
    lastParent_ = p;
    return;
  }
  // With the parent rect unchanged, a moved transform is left alone, and the move simply reads as
  // a new anchored position.
  if (p == lastParent_) return;
  // Measured against the old parent rect, then re-applied to the new one: local x 90 at a
  // reference of 100 is -10, so a reference of 150 gives 140.
  Vec2 anchored = lp.xy() - referencePoint(lastParent_);
  t.setLocalPosition({referencePoint(p) + anchored, lp.z});
  lastParent_ = p;
}

Vec2 RectTransform::anchoredPosition() const {
  if (!gameObject()) return initialAnchored_;
  syncToParent();
  return transform().localPosition().xy() - referencePoint(lastParent_);
}

void RectTransform::setAnchoredPosition(Vec2 v) {
  if (!gameObject()) {
    initialAnchored_ = v;
    hasInitialAnchored_ = true;
    return;
  }
  syncToParent();
  Vec3 lp = transform().localPosition();
  transform().setLocalPosition({referencePoint(lastParent_) + v, lp.z});
}

template <typename F> void RectTransform::keepAnchored(F&& change) {
  if (!gameObject() || !placed_) {
    change();
    return;
  }
  // Has to be read before the change, since the reference point depends on the anchors and pivot
  // being changed. Before placement there is nothing to keep; the first sync uses the new values.
  Vec2 a = anchoredPosition();
  change();
  setAnchoredPosition(a);
}

void RectTransform::setAnchorMin(Vec2 v) { keepAnchored([&] { anchorMin_ = v; }); }
void RectTransform::setAnchorMax(Vec2 v) { keepAnchored([&] { anchorMax_ = v; }); }
void RectTransform::setPivot(Vec2 v) { keepAnchored([&] { pivot_ = v; }); }

Canvas* RectTransform::canvas() const {
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (auto* c = g->getComponent<Canvas>()) return c->rootCanvas();
  return nullptr;
}

Affine2 RectTransform::canvasMatrix() const {
  Affine2 m;
  Canvas* root = canvas();
  GameObject* stop = root ? root->gameObject() : nullptr;
  // Stops below the root canvas, whose own transform stays out of the result. Each ancestor is
  // synced before its matrix is read and multiplied on the left, so the innermost transform
  // applies first.
  for (GameObject* g = gameObject(); g && g != stop; g = g->parent()) {
    if (auto* rt = g->getComponent<RectTransform>()) rt->syncToParent();
    m = g->transform().localMatrix() * m;
  }
  return m;
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
  Rect r = rect();
  Affine2 m = canvasMatrix();
  return {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h}), m.apply({r.x + r.w, r.y})};
}

bool RectTransform::containsScreenPoint(Vec2 screenPx) const {
  Canvas* c = canvas();
  if (!c) return false;
  Affine2 m = canvasMatrix();
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-8f) return false;  // scaled to nothing: not hit
  // The point is brought into local space rather than the rect onto the screen, so rotated and
  // scaled rects are tested exactly.
  Vec2 local = m.inverse().apply(c->screenToCanvas(screenPx));
  return rect().contains(local);
}

}  // namespace engine
