// LineRenderer: a polyline with round joins and round caps (a drawn finger line).
//
// Positions are world units (or the object's own space with useWorldSpace = false); the width
// runs from widthStart at the first point to widthEnd at the last, in world units, whatever the
// object's scale. Flat colour.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/math.h"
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
  void setPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }  // new points at the origin
  void setPosition(int i, Vec3 p);       // ignored outside 0..positionCount()-1
  Vec3 getPosition(int i) const;         // the origin outside the range
  void setPositions(const std::vector<Vec3>& ps) { positions = ps; }

  void draw(DrawContext& ctx) override;

 private:
  void fan(Vec2 c, float r, float startAngle, float sweep);
  std::vector<SDL_Vertex> verts_;  // kept between frames to spare allocations
  std::vector<int> indices_;
  std::vector<Vec2> points_;
  std::vector<float> radii_;
  SDL_Color sdlColor_{};
};

}  // namespace engine
