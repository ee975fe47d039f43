/*
 * Keeps a polygon outline and turns it into convex shapes, splitting it on the first build after a
 * change and reusing the pieces in later builds.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace engine {

void PolygonCollider2D::setPoints(std::vector<Vec2> pts) {
  if (pts == points_) return;
  points_ = std::move(pts);
  piecesDirty_ = true;
  markShapeDirty();
}

void PolygonCollider2D::buildShapes(Vec2 scale, std::vector<ColliderShape>& out) const {
  if (piecesDirty_) {
    // With the flag cleared, rebuilds at another scale skip this block, so a bad outline is logged
    // once per change.
    piecesDirty_ = false;
    PolygonDecomposition d = decomposePolygon(points_);
    pieces_ = std::move(d.pieces);
    const char* name = gameObject() ? gameObject()->name().c_str() : "?";
    if (pieces_.empty() && !points_.empty())
      log::warn("PolygonCollider2D on '{}': the outline of {} points has no area; no shape", name, points_.size());
    else if (!d.complete)
      log::warn("PolygonCollider2D on '{}': the outline crosses itself; only part of it is covered", name);
  }
  Vec2 pts[ColliderShape::kMaxPoints];
  for (const auto& piece : pieces_) {
    int n = 0;
    for (Vec2 p : piece) {
      if (n == ColliderShape::kMaxPoints) break;
      // The offset is in local units and scales too: x 0.5 with offset 1 and scale 2 gives 3.
      Vec2 q = p + offset();
      pts[n++] = {q.x * scale.x, q.y * scale.y};
    }
    out.push_back(ColliderShape::polygon(pts, n));
  }
}

}  // namespace engine
