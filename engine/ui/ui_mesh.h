// Triangle meshes for UI graphics, in an element's local space (canvas units, y up), and the
// cuts that fill amounts make in them. A mesh's uv is in sprite space: (0,0) at the sprite's
// lower-left, (1,1) at its upper-right; the drawing step maps it to texture coordinates.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct UiVertex {
  Vec2 pos;
  Vec2 uv;
};

// Triangle list: every three vertices make one triangle.
struct UiMesh {
  std::vector<UiVertex> verts;
  void clear() { verts.clear(); }
  bool empty() const { return verts.empty(); }
  float area() const;  // total area of the triangles (for checks)
};

// Border widths, in whatever unit the caller uses (sprite pixels, canvas units, uv).
struct UiBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool zero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// One quad covering `pos`, mapped to `uv`.
void addQuad(UiMesh& m, const Rect& pos, const Rect& uv);
// Nine quads: corners keep their size, edges stretch one way, the centre both ways. Borders wider
// than the rect are scaled down together so the corners still meet.
void addSliced(UiMesh& m, const Rect& pos, UiBorder posBorder, const Rect& uv, UiBorder uvBorder);
// A rectangle with rounded corners (radius in pos units, clamped to half the shorter side), uv
// spanning the rect.
void addRoundedRect(UiMesh& m, const Rect& pos, float radius, int segmentsPerCorner = 6);

// Keeps the part of the mesh that a fill amount (0..1) shows within `bounds`:
//   Horizontal: origin 0 fills from the left, 1 from the right;
//   Vertical:   origin 0 from the bottom, 1 from the top;
//   Radial360:  a sweep around the centre starting at origin 0 bottom, 1 right, 2 top, 3 left,
//               clockwise or not; angles are measured with the rect squashed to a square, so a
//               quarter fill always ends at a side's middle.
// Amount >= 1 leaves the mesh as it is; <= 0 empties it.
void applyFill(UiMesh& m, const Rect& bounds, FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine
