// LineRenderer: a polyline with round joins and round caps (a drawn finger line).
//
// Positions are world units (or the object's own space with useWorldSpace = false); the width
// runs from widthStart at the first point to widthEnd at the last, in world units, whatever the
// object's scale. Flat colour.
//
// A line of one width that only grows (a finger line gaining a point a frame) is drawn from a
// mesh kept between frames: each frame adds the new segment's triangles and builds only the last
// segment and the two caps again, so a frame costs the same at 10 points and at 1,000. Finished
// pieces of 8 segments are drawn as SharedTriangles, which the frame cache knows by reference,
// so only the newest piece changes from frame to frame. Change
// earlier points through setPosition, setPositionCount or setPositions (an edit of the vector
// itself must be followed by setPositions), so that the mesh is built again.
#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_device.h"
#include "engine/render/world_renderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float widthStart = 0.1f;  // world units
  float widthEnd = 0.1f;
  Color color = Color::white();

  void setWidth(float w) { widthStart = widthEnd = w; }  // both ends
  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int n);          // new points at the origin
  void setPosition(int i, Vec3 p);       // ignored outside 0..positionCount()-1
  Vec3 getPosition(int i) const;         // the origin outside the range
  void setPositions(const std::vector<Vec3>& ps) {
    positions = ps;
    meshPositions_ = 0;
  }

  void draw(DrawContext& ctx) override;

 private:
  void fan(Vec2 c, float r, float startAngle, float sweep);
  void segment(size_t i);            // the quad from points_[i] to points_[i + 1]
  void join(size_t i);               // the round join at points_[i + 1], which needs points_[i + 2]
  void startCap();
  void endCap();
  void buildWhole(const Affine2& m, float pixelsPerUnit);
  std::vector<SDL_Vertex> verts_;  // kept between frames to spare allocations
  std::vector<int> indices_;
  std::vector<Vec2> points_;
  std::vector<float> radii_;
  SDL_Color sdlColor_{};
  // The kept mesh of a one-width line: built from positions[0..meshPositions_) (0: none) with this
  // transform, scale and colour; its first meshSegments_ segments and their joins are in sealed_
  // and then in verts_ / indices_ up to meshVerts_ / meshIndices_; the rest (the last segment,
  // the caps) is built again each frame.
  size_t meshPositions_ = 0;
  Vec3 meshLast_{};
  Affine2 meshMatrix_{};
  float meshPixelsPerUnit_ = 0;
  float meshWidth_ = 0;
  SDL_Color meshColor_{};
  size_t meshSegments_ = 0, meshVerts_ = 0, meshIndices_ = 0;
  static constexpr size_t kPieceSegments = 8;
  std::vector<std::shared_ptr<const SharedTriangles>> sealed_;  // finished pieces, oldest first
  size_t openSegments_ = 0;  // kept segments in verts_ not yet sealed
};

}  // namespace engine
