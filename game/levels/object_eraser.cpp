#include "game/levels/object_eraser.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "game/levels/eraser.h"
#include "game/levels/hint_object.h"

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
// The hit rectangle reaches this far (world units) beyond the picture on every side, so a stroke
// that starts just off the picture's edge still takes the picture.
constexpr float kHitMargin = 0.26f;

// Pixel coordinates are truncated toward zero; a point absurdly far away (or not a number) is
// held at a distance where the conversion stays defined. Real strokes never get near it.
int truncPixel(float v) {
  constexpr float kFar = 16777216.0f;  // 2^24: every whole number below it is exact in a float
  if (!(v > -kFar)) v = -kFar;
  if (!(v < kFar)) v = kFar;
  return static_cast<int>(v);
}

int clampInt(long long v, int lo, int hi) { return static_cast<int>(std::clamp<long long>(v, lo, hi)); }

// floor(v) and ceil(v) as ints, for a v clamped to [lo − 1, hi + 1] first. Shifted to positive
// values, truncation is the floor: one conversion, which matters on the per-row path. The shift
// costs the last ~2^-22 of a pixel; the brush's margins are thousands of times wider.
constexpr double kShift = 1073741824.0;  // 2^30
int floorIn(double v, int lo, int hi) {
  v = std::clamp(v, lo - 1.0, hi + 1.0);
  return static_cast<int>(v + kShift) - (1 << 30);
}
int ceilIn(double v, int lo, int hi) { return -floorIn(-v, -hi, -lo); }

// Erases the visible pixels of row[a..c] without testing them; trims already-clear ends first so
// the changed box stays exact.
inline void eraseAll(std::uint32_t* row, int a, int c, std::uint32_t cleared, long long& n, int& first, int& last) {
  while (a <= c && Texture2D::alphaOf(row[a]) < kErasableAlpha) ++a;
  if (a > c) return;
  while (Texture2D::alphaOf(row[c]) < kErasableAlpha) --c;
  int count = 0;
  for (int x = a; x <= c; ++x) {
    std::uint32_t v = row[x];
    bool visible = Texture2D::alphaOf(v) >= kErasableAlpha;
    row[x] = visible ? cleared : v;
    count += visible;
  }
  n += count;
  first = std::min(first, a);
  last = std::max(last, c);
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
  worldRect = {c.x - w / 200.0f - kHitMargin, c.y - h / 200.0f - kHitMargin, w / 100.0f + 2 * kHitMargin,
               h / 100.0f + 2 * kHitMargin};

  _totalPixel += static_cast<float>(std::count_if(m_ColorDefault.begin(), m_ColorDefault.end(), [](std::uint32_t px) {
    return Texture2D::alphaOf(px) >= kCountedAlpha;
  }));

  Eraser::Instance()->AddObjectEraser(this);
}

void ObjectEraser::showWorkingCopy() {
  if (!spriteRend || !m_Texture) return;
  // Still shown (nothing put another picture in its place): the sprite stays, and with it its
  // screen-size copy, which follows the restored pixels where they changed.
  const engine::Sprite* shown = spriteRend->sprite().get();
  if (shown && shown->texture() == m_Texture && shown->rect() == IntRect{0, 0, w, h} && shown->pixelsPerUnit() == 100 &&
      shown->pivot() == Vec2{0.5f, 0.5f})
    return;
  spriteRend->setSprite(engine::Sprite::create(m_Texture, {0, 0, w, h}, {0.5f, 0.5f}, 100));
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

void ObjectEraser::DiskRows::build(double r) {
  radius = r;
  // Rows past a few thousand are computed when asked: an absurd radius costs time, not memory.
  int n = r < 0 ? 1 : static_cast<int>(std::min(r, 4096.0)) + 2;
  whole.assign(static_cast<size_t>(n), kMissesRow);
  for (int k = 0; k < n; ++k) whole[k] = wholeFar(k);
}

int ObjectEraser::DiskRows::wholeFar(int k) const {
  double d = radius * radius - double(k) * k;
  if (radius < 0 || d < 0) return kMissesRow;
  return static_cast<int>(std::min(std::floor(std::sqrt(d)), 1e8));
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

  IntRect changed;
  long long erased = eraseCapsule(erSize, changed);
  if (_isAccept) _countPixel += static_cast<float>(erased);
  else _countPixelFail += static_cast<float>(erased);
  lastPos = p;
  if (changed.empty()) return;
  lastChanged_ = changed;
  dirty_ = IntRect::unite(dirty_, changed);
  m_Texture->applyRect(changed);
}

// Erases the capsule lastPos → p of radius r within the box start..end. Pixels are classified by
// their distance to the segment, computed in double precision: well inside the brush they are
// erased without testing, near its edge the rule is evaluated as written in single precision, so
// the result is the rule's to the last pixel. `band` bounds the single-precision rounding: a
// generous multiple of its error for coordinates up to `far`, rounded up to a power of two so the
// row tables are kept from step to step.
long long ObjectEraser::eraseCapsule(int r, IntRect& changed) {
  const float r2 = static_cast<float>(static_cast<long long>(r) * r);
  long long far = std::max(w, h);
  for (int v : {p.x, p.y, lastPos.x, lastPos.y}) far = std::max(far, std::abs(static_cast<long long>(v)));
  const double band = 1e-3 + 1e-5 * static_cast<double>(std::bit_ceil(static_cast<unsigned long long>(far + r + 1)));
  const double outer = r + band, inner = r - band;
  if (outerRows_.radius != outer) outerRows_.build(outer);
  if (innerRows_.radius != inner) innerRows_.build(inner);
  // The previous step of this segment ended on lastPos and left every pixel within trailRadius_
  // of it erased (or too faint to count): those are skipped, so a step pays for its new pixels.
  const bool trail = trailValid_;
  if (trail && trailRows_.radius != trailRadius_) trailRows_.build(trailRadius_);

  const int ax = lastPos.x, ay = lastPos.y, bx = p.x, by = p.y;
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy, len = std::sqrt(len2);
  const double inf = std::numeric_limits<double>::infinity();
  // Between the end caps the capsule is the band 0 <= (q − a)·d <= |d|² (c1) and
  // |d × (q − a)| <= R|d| (c2). Along a row both bound x linearly in the row's height. A bound
  // that does not depend on x (d vertical for c1, horizontal for c2) becomes a test of the row.
  const double k1 = dx != 0 ? -dy / dx : 0, k2 = dy != 0 ? dx / dy : 0;
  const double c1lo = dx != 0 ? std::min(0.0, len2 / dx) : -inf, c1hi = dx != 0 ? std::max(0.0, len2 / dx) : inf;
  const double c2o = dy != 0 ? outer * len / std::abs(dy) : inf;
  const double c2i = dy != 0 ? (inner >= 0 ? inner * len / std::abs(dy) : -inf) : inf;
  // A row meets the part between the caps beyond both end disks only where it crosses one of the
  // capsule's straight sides, which run from a ± R·n to b ± R·n (n the unit normal of d): the
  // other rows are the hull of the disks alone. Padded by a row for the band and rounding.
  const double side = outer * std::abs(dx) / len;
  const int ylo = std::min(ay, by), yhi = std::max(ay, by);
  const double sideLo1 = ylo - side - 1, sideHi1 = yhi - side + 1, sideLo2 = ylo + side - 1, sideHi2 = yhi + side + 1;

  const std::uint32_t cleared = Texture2D::pack(zeroAlpha);
  long long erased = 0;
  int bx0 = w, bx1 = -1, by0 = h, by1 = -1;
  const int xmin = start.x, xmax = end.x - 1;

  for (int y = start.y; y < end.y; ++y) {
    const int oa = y - ay, ob = y - by;
    const int ka = std::abs(oa), kb = std::abs(ob);
    // The row's run of the brush grown (o) and shrunk (i) by the band: the hull of the two end
    // disks and the part between them (the pieces overlap, so the hull is their union).
    // The end disks in whole pixels (a disk that misses the row adds an empty run)...
    int x0 = std::min(ax - outerRows_.wholeAt(ka), bx - outerRows_.wholeAt(kb));
    int x1 = std::max(ax + outerRows_.wholeAt(ka), bx + outerRows_.wholeAt(kb));
    int ix0 = std::min(ax - innerRows_.wholeAt(ka), bx - innerRows_.wholeAt(kb));
    int ix1 = std::max(ax + innerRows_.wholeAt(ka), bx + innerRows_.wholeAt(kb));
    // ...and the part between them.
    const bool sideRow = (y >= sideLo1 && y <= sideHi1) || (y >= sideLo2 && y <= sideHi2);
    const bool c1 = sideRow && (dx != 0 || (dy * oa >= 0 && dy * oa <= len2));
    if (c1) {
      const double along = ax + k1 * oa, mid = ax + k2 * oa;  // c1's x before its offsets, c2's centre
      const double l1 = along + c1lo, h1 = along + c1hi;
      const bool rowO = dy != 0 || ka <= outer, rowI = dy != 0 || ka <= inner;
      const double lso = std::max(l1, mid - c2o), hso = std::min(h1, mid + c2o);
      const double lsi = std::max(l1, mid - c2i), hsi = std::min(h1, mid + c2i);
      if (rowO && lso <= hso) {
        x0 = std::min(x0, ceilIn(lso, xmin, xmax));
        x1 = std::max(x1, floorIn(hso, xmin, xmax));
      }
      if (rowI && lsi <= hsi) {
        ix0 = std::min(ix0, ceilIn(lsi, xmin, xmax));
        ix1 = std::max(ix1, floorIn(hsi, xmin, xmax));
      }
    }
    x0 = std::max(x0, xmin);
    x1 = std::min(x1, xmax);
    if (x0 > x1) continue;
    ix0 = std::max(ix0, x0);  // surely inside
    ix1 = std::min(ix1, x1);
    if (ix0 > ix1) {
      ix0 = x1 + 1;
      ix1 = x1;
    }
    int sx0 = 1, sx1 = 0;  // the trail to leave out
    if (trail) {
      if (int hw = trailRows_.wholeAt(ka); hw != DiskRows::kMissesRow) {
        sx0 = ax - hw;
        sx1 = ax + hw;
      }
    }

    std::uint32_t* row = m_Colors.data() + static_cast<size_t>(y) * w;
    int first = w, last = -1;
    auto exact = [&](int a, int c) {
      for (int x = a; x <= c; ++x) {
        if (Texture2D::alphaOf(row[x]) < kErasableAlpha || !brushHits(x, y, r2)) continue;
        row[x] = cleared;
        ++erased;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    };
    auto fast = [&](int a, int c) { eraseAll(row, a, c, cleared, erased, first, last); };
    // Each part of the row without the trail: up to two runs.
    auto pieces = [&](int a, int c, auto&& fn) {
      if (a > c) return;
      if (sx0 > sx1 || c < sx0 || a > sx1) return fn(a, c);
      if (a < sx0) fn(a, sx0 - 1);
      if (c > sx1) fn(sx1 + 1, c);
    };
    if (ix0 > ix1) {
      pieces(x0, x1, exact);
    } else {
      pieces(x0, ix0 - 1, exact);
      pieces(ix0, ix1, fast);
      pieces(ix1 + 1, x1, exact);
    }
    if (last >= 0) {
      bx0 = std::min(bx0, first);
      bx1 = std::max(bx1, last);
      by0 = std::min(by0, y);
      by1 = y;
    }
  }

  trailValid_ = inner > 0;
  trailRadius_ = inner - 1e-6;
  changed = bx1 < 0 ? IntRect{} : IntRect{bx0, by0, bx1 - bx0 + 1, by1 - by0 + 1};
  return erased;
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
