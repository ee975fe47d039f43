#include "game/levels/object_eraser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "game/levels/eraser.h"
#include "game/levels/level_triggers.h"

namespace game {

namespace {

using engine::IntRect;
using engine::Texture2D;
using engine::Vec2;

// The smallest 8-bit alpha whose float value (a / 255) lies above `threshold`: the picture is
// stored in 8 bits, so the float thresholds become whole-number ones without changing a result.
constexpr int firstAlphaAbove(float threshold) {
  for (int a = 0; a < 256; ++a)
    if (static_cast<float>(a) / 255.0f > threshold) return a;
  return 256;
}
constexpr int kErasableAlpha = firstAlphaAbove(0.05f);  // still visible: erased and counted
constexpr int kCountedAlpha = firstAlphaAbove(0.1f);    // part of _totalPixel

// Pixel coordinates are truncated toward zero; a point absurdly far away (or not a number) is
// held at a distance where the conversion stays defined. Real strokes never get near it.
int truncPixel(float v) {
  constexpr float kFar = 16777216.0f;  // 2^24: every whole number below it is exact in a float
  if (!(v > -kFar)) v = -kFar;
  if (!(v < kFar)) v = kFar;
  return static_cast<int>(v);
}

int clampInt(long long v, int lo, int hi) { return static_cast<int>(std::clamp<long long>(v, lo, hi)); }

IntRect unite(IntRect a, IntRect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The brush's capsule (radius R around the segment a → a + d) cut by the row at height y, in
// double precision: [lo, hi], or false when the row misses it.
struct Capsule {
  double ax, ay, dx, dy, len2, len;
};

bool capsuleSpan(const Capsule& c, double y, double R, double& lo, double& hi) {
  if (R < 0) return false;
  lo = std::numeric_limits<double>::infinity();
  hi = -lo;
  const double R2 = R * R;
  auto disk = [&](double cx, double cy) {
    double oy = y - cy;
    if (oy * oy > R2) return;
    double s = std::sqrt(R2 - oy * oy);
    lo = std::min(lo, cx - s);
    hi = std::max(hi, cx + s);
  };
  disk(c.ax, c.ay);
  disk(c.ax + c.dx, c.ay + c.dy);
  // The band between the end caps: 0 <= (q − a)·d <= |d|² and |d × (q − a)| <= R|d|, both linear in x.
  double sl = -std::numeric_limits<double>::infinity(), sh = -sl;
  bool none = false;
  auto within = [&](double k, double b, double cmin, double cmax) {  // cmin <= k·x + b <= cmax
    if (k == 0) {
      if (b < cmin || b > cmax) none = true;
      return;
    }
    double x1 = (cmin - b) / k, x2 = (cmax - b) / k;
    if (k < 0) std::swap(x1, x2);
    sl = std::max(sl, x1);
    sh = std::min(sh, x2);
  };
  const double oy = y - c.ay;
  within(c.dx, -c.ax * c.dx + oy * c.dy, 0, c.len2);
  within(-c.dy, c.dx * oy + c.dy * c.ax, -R * c.len, R * c.len);
  if (!none && sl <= sh) {
    lo = std::min(lo, sl);
    hi = std::max(hi, sh);
  }
  return lo <= hi;
}

// Whole pixels x of [lo, hi] inside [x0, x1]; false when there are none.
bool pixelSpan(double lo, double hi, int x0, int x1, int& a, int& b) {
  double l = std::max(std::ceil(lo), static_cast<double>(x0));
  double h = std::min(std::floor(hi), static_cast<double>(x1));
  if (l > h) return false;
  a = static_cast<int>(l);
  b = static_cast<int>(h);
  return true;
}

}  // namespace

void ObjectEraser::findParts() {
  if (!hintObject) hintObject = gameObject()->getComponent<HintObject>();
  if (!m_Collider) m_Collider = gameObject()->getComponent<engine::BoxCollider2D>();
  if (!spriteRend) spriteRend = gameObject()->getComponent<engine::SpriteRenderer>();
}

void ObjectEraser::onCreate() { findParts(); }

void ObjectEraser::setUp() {
  findParts();
  const engine::Sprite* source = spriteRend ? spriteRend->sprite().get() : nullptr;
  if (!source || !source->texture()) {
    engine::log::error("ObjectEraser on '{}': no sprite to erase; the object takes no part in the level",
                       gameObject()->name());
    return;
  }
  if (std::fabs(source->pixelsPerUnit() - 100.0f) > 1e-3f)
    engine::log::warn("ObjectEraser on '{}': the picture has {} pixels per unit; it is shown at 100",
                      gameObject()->name(), source->pixelsPerUnit());

  // The private copy holds exactly the sprite's rectangle, so a picture cut from a sheet maps its
  // own pixels onto the collider.
  const Texture2D& src = *source->texture();
  const IntRect rect = source->rect();
  m_Texture = std::make_shared<Texture2D>(rect.w, rect.h);
  w = m_Texture->width();
  h = m_Texture->height();
  m_ColorDefault.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    std::memcpy(m_ColorDefault.data() + static_cast<size_t>(y) * w,
                src.pixels() + static_cast<size_t>(rect.y + y) * src.stride() + rect.x, static_cast<size_t>(w) * 4);
  std::memcpy(m_Texture->pixels(), m_ColorDefault.data(), m_ColorDefault.size() * 4);
  m_Colors = std::span<std::uint32_t>(m_Texture->pixels(), m_ColorDefault.size());
  m_Texture->apply();
  showWorkingCopy();

  engine::GameObject* centre = _transform ? _transform.get() : gameObject();
  const engine::Vec3 c = centre->transform().position();
  worldRect = {c.x - w / 200.0f - 0.26f, c.y - h / 200.0f - 0.26f, w / 100.0f + 0.52f, h / 100.0f + 0.52f};

  _totalPixel += static_cast<float>(std::count_if(m_ColorDefault.begin(), m_ColorDefault.end(), [](std::uint32_t px) {
    return Texture2D::alphaOf(px) >= kCountedAlpha;
  }));

  Eraser::Instance()->AddObjectEraser(this);
}

void ObjectEraser::showWorkingCopy() {
  if (spriteRend && m_Texture) spriteRend->setSprite(engine::Sprite::create(m_Texture, {0, 0, w, h}, {0.5f, 0.5f}, 100));
}

ObjectEraser* ObjectEraser::CheckCollision(engine::Vec3 point) {
  bool inside = point.x >= worldRect.x && point.x < worldRect.x + worldRect.w && point.y >= worldRect.y &&
                point.y < worldRect.y + worldRect.h;
  return inside ? this : nullptr;
}

Vec2 ObjectEraser::toPixels(Vec2 world, const engine::Rect& b) const {
  Vec2 local = world - Vec2{b.x, b.y};
  return {local.x * static_cast<float>(w) / b.w, local.y * static_cast<float>(h) / b.h};
}

void ObjectEraser::UpdateLastPos(Vec2 cam) {
  isErased = true;
  isFirstLastPos = true;
  trailValid_ = false;  // a new segment: nothing is known to be erased around its start
  engine::Rect b = m_Collider ? m_Collider->bounds() : engine::Rect{};
  if (b.w <= 0 || b.h <= 0) return;
  Vec2 at = toPixels(cam, b);
  lastPos = {truncPixel(at.x), truncPixel(at.y)};
}

bool ObjectEraser::brushHits(int x, int y, float r2) {
  pixel = {static_cast<float>(x), static_cast<float>(y)};
  const Vec2 from{static_cast<float>(lastPos.x), static_cast<float>(lastPos.y)};
  const Vec2 to{static_cast<float>(p.x), static_cast<float>(p.y)};
  float t = Vec2::dot(pixel - from, dir) / dir.sqrLength();
  if (t < 0) t = 0;
  else if (t > 1) t = 1;
  linePos = from + (to - from) * t;
  return (pixel - linePos).sqrLength() <= r2;
}

void ObjectEraser::UpdateTexture(Vec2 hitPoint, int erSize) {
  isErased = true;
  lastChanged_ = {};
  engine::Rect b = m_Collider ? m_Collider->bounds() : engine::Rect{};
  if (!m_Texture || b.w <= 0 || b.h <= 0) {
    if (!reportedNoSize_) {
      reportedNoSize_ = true;
      engine::log::error("ObjectEraser on '{}': no picture or a collider without size; nothing is erased",
                         gameObject()->name());
    }
    return;
  }
  mousePos = hitPoint - Vec2{b.x, b.y};
  sizeHit = {b.w, b.h};
  mousePos = {mousePos.x * static_cast<float>(w) / sizeHit.x, mousePos.y * static_cast<float>(h) / sizeHit.y};
  p = {truncPixel(mousePos.x), truncPixel(mousePos.y)};

  const long long r = erSize;
  start = {clampInt(std::min(p.x, lastPos.x) - r, 0, w), clampInt(std::min(p.y, lastPos.y) - r, 0, h)};
  end = {clampInt(std::max(p.x, lastPos.x) + r, 0, w), clampInt(std::max(p.y, lastPos.y) + r, 0, h)};
  dir = {static_cast<float>(p.x - lastPos.x), static_cast<float>(p.y - lastPos.y)};

  // A point that has not moved gives no direction: the rule's quotient is not a number and no
  // pixel passes, so the step erases nothing.
  const bool moved = p.x != lastPos.x || p.y != lastPos.y;
  if (!moved || r < 0 || start.x >= end.x || start.y >= end.y) {
    if (moved) trailValid_ = false;
    lastPos = p;
    return;
  }

  // Pixels are classified by their exact distance to the segment (double precision): well inside
  // the brush they are erased without testing, near its edge the rule is evaluated as written in
  // single precision, so the result is the rule's to the last pixel. `band` bounds the rounding
  // of the single-precision rule (a generous multiple of its error for these magnitudes).
  const float r2 = static_cast<float>(r * r);
  const double far = std::max({std::abs(static_cast<double>(p.x)), std::abs(static_cast<double>(p.y)),
                               std::abs(static_cast<double>(lastPos.x)), std::abs(static_cast<double>(lastPos.y)),
                               static_cast<double>(w), static_cast<double>(h)});
  const double band = 1e-3 + 1e-5 * (far + static_cast<double>(r));
  const double outer = static_cast<double>(r) + band, inner = static_cast<double>(r) - band;
  Capsule cap{static_cast<double>(lastPos.x), static_cast<double>(lastPos.y), static_cast<double>(p.x - lastPos.x),
              static_cast<double>(p.y - lastPos.y), 0, 0};
  cap.len2 = cap.dx * cap.dx + cap.dy * cap.dy;
  cap.len = std::sqrt(cap.len2);
  // The previous step of this segment ended on lastPos and left every pixel within trailRadius_
  // of it erased (or too faint to count): those are skipped, so a step pays for its new pixels.
  const bool trail = trailValid_;
  const double trailR2 = trailRadius_ * trailRadius_;

  const std::uint32_t cleared = Texture2D::pack(zeroAlpha);
  long long erased = 0;
  int bx0 = w, bx1 = -1, by0 = h, by1 = -1;

  for (int y = start.y; y < end.y; ++y) {
    double lo, hi;
    int x0, x1;
    if (!capsuleSpan(cap, y, outer, lo, hi) || !pixelSpan(lo, hi, start.x, end.x - 1, x0, x1)) continue;
    int ix0 = x1 + 1, ix1 = x1;  // the part surely inside; empty unless found
    double ilo, ihi;
    if (capsuleSpan(cap, y, inner, ilo, ihi) && !pixelSpan(ilo, ihi, x0, x1, ix0, ix1)) ix0 = x1 + 1;
    int sx0 = 1, sx1 = 0;  // the trail to skip; empty unless found
    if (trail) {
      double oy = y - cap.ay;
      if (oy * oy < trailR2) {
        double s = std::sqrt(trailR2 - oy * oy);
        if (!pixelSpan(cap.ax - s, cap.ax + s, x0, x1, sx0, sx1)) {
          sx0 = 1;
          sx1 = 0;
        }
      }
    }

    std::uint32_t* row = m_Colors.data() + static_cast<size_t>(y) * w;
    int first = w, last = -1;
    auto run = [&](int a, int c, bool exact) {
      for (int x = a; x <= c; ++x) {
        std::uint32_t v = row[x];
        if (Texture2D::alphaOf(v) < kErasableAlpha) continue;
        if (exact && !brushHits(x, y, r2)) continue;
        row[x] = cleared;
        ++erased;
        first = std::min(first, x);
        last = x;
      }
    };
    auto runOutsideTrail = [&](int a, int c, bool exact) {
      if (a > c) return;
      if (sx0 > sx1 || c < sx0 || a > sx1) return run(a, c, exact);
      run(a, sx0 - 1, exact);
      run(sx1 + 1, c, exact);
    };
    if (ix0 > ix1) {
      runOutsideTrail(x0, x1, true);
    } else {
      runOutsideTrail(x0, ix0 - 1, true);
      runOutsideTrail(ix0, ix1, false);
      runOutsideTrail(ix1 + 1, x1, true);
    }
    if (last >= 0) {
      bx0 = std::min(bx0, first);
      bx1 = std::max(bx1, last);
      by0 = std::min(by0, y);
      by1 = y;
    }
  }

  if (_isAccept) _countPixel += static_cast<float>(erased);
  else _countPixelFail += static_cast<float>(erased);
  trailValid_ = inner > 0;
  trailRadius_ = inner - 1e-6;
  lastPos = p;
  if (bx1 < 0) return;
  lastChanged_ = {bx0, by0, bx1 - bx0 + 1, by1 - by0 + 1};
  dirty_ = unite(dirty_, lastChanged_);
  m_Texture->applyRect(lastChanged_);
}

void ObjectEraser::BackDefault() {
  if (!isErased) return;
  isErased = false;
  trailValid_ = false;
  if (!m_Texture) return;
  if (!dirty_.empty()) {
    for (int y = dirty_.y; y < dirty_.y + dirty_.h; ++y) {
      size_t at = static_cast<size_t>(y) * w + dirty_.x;
      std::memcpy(m_Colors.data() + at, m_ColorDefault.data() + at, static_cast<size_t>(dirty_.w) * 4);
    }
    m_Texture->applyRect(dirty_);
    dirty_ = {};
  }
  showWorkingCopy();
}

bool ObjectEraser::Checkdone() {
  // With no visible pixel at all the quotient has no value: an accept object then passes exactly
  // when something faint was erased, a spare object always passes.
  if (_isAccept) {
    bool pass = _totalPixel != 0 ? _countPixel / _totalPixel >= _ratio : _countPixel > 0;
    _countPixel = 0;
    return pass;
  }
  bool pass = _totalPixel != 0 ? _countPixelFail / _totalPixel < _ratio : true;
  _countPixelFail = 0;
  return pass;
}

}  // namespace game
