// An erasable picture of a Delete level.
//
// At start the component copies its sprite's picture into a private texture (the shared asset is
// never written), shows that copy, and registers with the eraser (Eraser). The eraser then feeds
// it the stroke's world points: the component rubs out a capsule-shaped brush along the path,
// counts the visible pixels it removed, restores the whole picture when the stroke ends
// (BackDefault) and judges whether the stroke did what the level asks of it (Checkdone).
//
// Pixel rules (texture pixels, row 0 at the bottom, 100 pixels per world unit):
//   - a pixel is erased when its squared distance to the segment lastPos → p is at most r² and
//     its alpha is above 0.05; it becomes (0, 0, 0, 0) and is counted once;
//   - _totalPixel counts the source pixels with alpha above 0.1, so a measure can exceed 1;
//   - a step whose pixel point equals the previous one erases nothing.
// Each step uploads only the rectangle whose pixels it changed. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"

namespace game {

class HintObject;

// A pixel position in a picture: x to the right, y up from the bottom row.
struct PixelPoint {
  int x = 0, y = 0;
  constexpr bool operator==(const PixelPoint&) const = default;
};

// The lifecycle hooks of ObjectEraser. They live in a base class because the picture's own state
// has a member named `start` (the first corner of the examined pixel box), which would clash with
// the start hook if both were declared in one class.
class ObjectEraserLifecycle : public engine::Component {
 public:
  void awake() final { onCreate(); }
  void start() final { setUp(); }

 protected:
  virtual void onCreate() = 0;
  virtual void setUp() = 0;
};

class ObjectEraser : public ObjectEraserLifecycle {
 public:
  // ======== given members ========
  // ---- state ----
  bool isFirstLastPos = false;                   // lastPos is known for the current stroke
  engine::Ref<HintObject> hintObject;            // the hint marker on this object, if any
  std::shared_ptr<engine::Texture2D> m_Texture;  // the private working copy, displayed and erased
  std::span<std::uint32_t> m_Colors;             // its CPU pixels (w × h, packed RGBA8, rows from the bottom)
  std::vector<std::uint32_t> m_ColorDefault;     // the untouched source pixels, same layout
  engine::Ref<engine::SpriteRenderer> spriteRend;
  engine::Ref<engine::BoxCollider2D> m_Collider;  // its world bounds map world points to pixels
  static constexpr engine::Color zeroAlpha{0, 0, 0, 0};  // written into erased pixels
  int w = 0, h = 0;                               // working texture size, pixels
  PixelPoint lastPos;                             // the stroke's previous point, pixels
  bool isErased = false;                          // the picture may differ from the source
  bool _isAccept = false;                         // template: must be erased (else must be spared)
  float _ratio = 0;                               // template: fraction of visible pixels that decides
  float _countPixel = 0;                          // erased on an accept object since its last test
  float _countPixelFail = 0;                      // erased on a spare object since its last test
  float _totalPixel = 0;                          // template value + source pixels with alpha > 0.1
  engine::Ref<engine::GameObject> _transform;     // template: its position centres the hit rectangle
  engine::Vec2 mousePos;                          // current stroke point, fractional pixels
  engine::Vec2 sizeHit;                           // collider's world size
  PixelPoint p;                                   // current stroke point, pixels
  PixelPoint start, end;                          // pixel box of the current step (end exclusive)
  engine::Vec2 dir;                               // p − lastPos
  engine::Vec2 linePos;                           // nearest segment point of the last pixel put to the exact test
  engine::Vec2 pixel;                             // the last pixel put to the exact test
  engine::Rect worldRect;                         // hit rectangle, world units

  // ---- called by the eraser ----
  // This object when worldRect holds (point.x, point.y) (left/bottom edges in, right/top out), else null.
  ObjectEraser* CheckCollision(engine::Vec3 point);
  // Begins a stroke segment on this object at world point `cam` (records lastPos only).
  void UpdateLastPos(engine::Vec2 cam);
  // Erases the capsule of radius erSize (texture pixels) from lastPos to the pixel under hitPoint
  // (world units), then moves lastPos there. Does nothing without a set-up picture or with a
  // collider of no size (logged once).
  void UpdateTexture(engine::Vec2 hitPoint, int erSize);
  // Restores the source picture if anything may have changed; the counters stay.
  void BackDefault();
  // The object's test of the stroke just ended; zeroes the counter it read.
  bool Checkdone();

  // ======== the project's own helpers ========
  // The rectangle uploaded by the last UpdateTexture (empty when it changed nothing).
  engine::IntRect lastChangedRect() const { return lastChanged_; }

 protected:
  void onCreate() override;
  void setUp() override;

 private:
  // A disk of radius R cut by the rows k = 0, 1, ... away from its centre: the whole pixels
  // floor(sqrt(R² − k²)) it reaches to each side (kMissesRow past the disk: so large a negative
  // reach that centre ± it is an empty run). Kept while R stays the same.
  struct DiskRows {
    static constexpr int kMissesRow = -(1 << 29);
    double radius = -1;
    std::vector<int> whole;
    void build(double r);
    int wholeAt(int k) const {  // any k >= 0
      return static_cast<size_t>(k) < whole.size() ? whole[static_cast<size_t>(k)] : wholeFar(k);
    }
    int wholeFar(int k) const;  // rows past the table
  };

  void findParts();
  void showWorkingCopy();
  engine::Vec2 toPixels(engine::Vec2 world, const engine::Rect& bounds) const;
  bool brushHits(int x, int y, float r2);  // the rule, evaluated as written (sets pixel, linePos)
  long long eraseCapsule(int r, engine::IntRect& changed);

  engine::IntRect lastChanged_{};
  engine::IntRect dirty_{};       // union of the rects changed since the last restore
  bool trailValid_ = false;       // pixels within trailRadius_ of lastPos are known to be erased
  double trailRadius_ = 0;
  DiskRows outerRows_, innerRows_, trailRows_;
  bool reportedNoSize_ = false;
};

}  // namespace game
