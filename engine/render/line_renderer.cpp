#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"

namespace engine {

void LineRenderer::setPositionCount(int n) {
  size_t count = n > 0 ? static_cast<size_t>(n) : 0;
  if (count < meshPositions_) meshPositions_ = 0;
  positions.resize(count);
}

void LineRenderer::setPosition(int i, Vec3 p) {
  if (i < 0 || i >= positionCount()) return;
  if (static_cast<size_t>(i) < meshPositions_) meshPositions_ = 0;  // an earlier point moved
  positions[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
  if (i < 0 || i >= positionCount()) return {};
  return positions[static_cast<size_t>(i)];
}

void LineRenderer::fan(Vec2 c, float r, float startAngle, float sweep) {
  // Enough steps that the chord strays at most ~0.3 px from the arc.
  float maxStep = r > 0.3f ? 2.0f * std::acos(1.0f - 0.3f / r) : kPi / 2;
  int steps = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / std::max(maxStep, 0.05f))), 1, 32);
  int base = static_cast<int>(verts_.size());
  verts_.push_back(SDL_Vertex{{c.x, c.y}, sdlColor_, {0, 0}});
  for (int i = 0; i <= steps; ++i) {
    float a = startAngle + sweep * i / steps;
    verts_.push_back(SDL_Vertex{{c.x + r * std::cos(a), c.y + r * std::sin(a)}, sdlColor_, {0, 0}});
  }
  for (int i = 0; i < steps; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + 1 + i);
    indices_.push_back(base + 2 + i);
  }
}

void LineRenderer::segment(size_t i) {
  Vec2 d = (points_[i + 1] - points_[i]).normalized();
  Vec2 nrm{-d.y, d.x};
  int base = static_cast<int>(verts_.size());
  Vec2 q[4] = {points_[i] + nrm * radii_[i], points_[i] - nrm * radii_[i], points_[i + 1] - nrm * radii_[i + 1],
               points_[i + 1] + nrm * radii_[i + 1]};
  for (Vec2 v : q) verts_.push_back(SDL_Vertex{{v.x, v.y}, sdlColor_, {0, 0}});
  for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

void LineRenderer::join(size_t i) {
  // Round join on the outer side of the bend (the inner side overlaps anyway).
  Vec2 d = (points_[i + 1] - points_[i]).normalized();
  Vec2 nrm{-d.y, d.x};
  Vec2 d2 = (points_[i + 2] - points_[i + 1]).normalized();
  float turn = std::atan2(Vec2::cross(d, d2), Vec2::dot(d, d2));
  if (std::fabs(turn) > 0.01f) {
    Vec2 from = turn > 0 ? -nrm : nrm;
    fan(points_[i + 1], radii_[i + 1], std::atan2(from.y, from.x), turn);
  }
}

void LineRenderer::startCap() {
  // A half disc at the start, bulging outwards.
  Vec2 d0 = (points_[1] - points_[0]).normalized();
  Vec2 n0{-d0.y, d0.x};
  fan(points_[0], radii_[0], std::atan2(n0.y, n0.x), kPi);
}

void LineRenderer::endCap() {
  size_t n = points_.size();
  Vec2 d1 = (points_[n - 1] - points_[n - 2]).normalized();
  Vec2 n1{d1.y, -d1.x};
  fan(points_[n - 1], radii_[n - 1], std::atan2(n1.y, n1.x), kPi);
}

void LineRenderer::buildWhole(const Affine2& m, float pixelsPerUnit) {
  // Frame points with their half widths; the width follows the distance along the line.
  points_.clear();
  radii_.clear();
  float total = 0;
  for (size_t i = 1; i < positions.size(); ++i) total += Vec2::distance(positions[i].xy(), positions[i - 1].xy());
  float run = 0;
  for (size_t i = 0; i < positions.size(); ++i) {
    if (i > 0) run += Vec2::distance(positions[i].xy(), positions[i - 1].xy());
    float t = total > 1e-6f ? run / total : 0;
    Vec2 p = m.apply(positions[i].xy());
    float r = std::max(0.0f, lerpf(widthStart, widthEnd, t)) * 0.5f * pixelsPerUnit;
    if (!points_.empty() && (p - points_.back()).sqrLength() < 0.0025f) continue;  // no zero-length segments
    points_.push_back(p);
    radii_.push_back(r);
  }
  verts_.clear();
  indices_.clear();
  size_t n = points_.size();
  if (n == 1) {
    fan(points_[0], radii_[0], 0, 2 * kPi);
    return;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    segment(i);
    if (i + 2 < n) join(i);
  }
  startCap();
  endCap();
}

void LineRenderer::draw(DrawContext& ctx) {
  if (positions.empty() || color.a <= 0) return;
  Affine2 m = useWorldSpace ? ctx.worldToFrame : ctx.worldToFrame * transform().worldMatrix();
  sdlColor_ = SDL_Color{color.r8(), color.g8(), color.b8(), color.a8()};
  // A line whose width changes along it is built whole: every point's width depends on the length.
  if (widthStart != widthEnd) {
    meshPositions_ = 0;
    buildWhole(m, ctx.pixelsPerUnit);
    ctx.device.drawTriangles(nullptr, verts_, indices_);
    return;
  }
  auto same = [](const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
  };
  bool keep = meshPositions_ > 0 && meshPositions_ <= positions.size() && positions[meshPositions_ - 1] == meshLast_ &&
              same(m, meshMatrix_) && ctx.pixelsPerUnit == meshPixelsPerUnit_ && widthStart == meshWidth_ &&
              sdlColor_.r == meshColor_.r && sdlColor_.g == meshColor_.g && sdlColor_.b == meshColor_.b &&
              sdlColor_.a == meshColor_.a;
  if (!keep) {
    points_.clear();
    radii_.clear();
    sealed_.clear();
    meshSegments_ = openSegments_ = meshVerts_ = meshIndices_ = 0;
    meshPositions_ = 0;
  }
  // The new points only, kept as the whole build keeps them.
  const float r = std::max(0.0f, widthStart) * 0.5f * ctx.pixelsPerUnit;
  for (size_t i = meshPositions_; i < positions.size(); ++i) {
    Vec2 p = m.apply(positions[i].xy());
    if (!points_.empty() && (p - points_.back()).sqrLength() < 0.0025f) continue;  // no zero-length segments
    points_.push_back(p);
    radii_.push_back(r);
  }
  meshPositions_ = positions.size();
  meshLast_ = positions.back();
  meshMatrix_ = m;
  meshPixelsPerUnit_ = ctx.pixelsPerUnit;
  meshWidth_ = widthStart;
  meshColor_ = sdlColor_;
  // Drop last frame's tail, add the segments whose joins are now known (sealing every full piece,
  // the first with the start cap), then build the tail again: the last segment and the caps.
  verts_.resize(meshVerts_);
  indices_.resize(meshIndices_);
  size_t n = points_.size();
  if (n == 1) {
    fan(points_[0], radii_[0], 0, 2 * kPi);
  } else {
    for (; meshSegments_ + 2 < n; ++meshSegments_) {
      segment(meshSegments_);
      join(meshSegments_);
      if (++openSegments_ < kPieceSegments) continue;
      if (sealed_.empty()) startCap();
      sealed_.push_back(std::make_shared<const SharedTriangles>(std::move(verts_), std::move(indices_)));
      verts_.clear();
      indices_.clear();
      openSegments_ = 0;
    }
    meshVerts_ = verts_.size();
    meshIndices_ = indices_.size();
    segment(n - 2);
    if (sealed_.empty()) startCap();
    endCap();
  }
  for (const auto& piece : sealed_) ctx.device.drawTriangles(piece);
  ctx.device.drawTriangles(nullptr, verts_, indices_);
}

}  // namespace engine
