#include "engine/ui/graphic.h"

#include <cmath>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/render/render_device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vec2 UiDrawContext::toFrame(Vec2 local) const {
  return device.toFrame(canvas.canvasToScreen(toCanvas.apply(local)));
}

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? gameObject()->getComponent<RectTransform>() : nullptr;
}

void Graphic::submit(const UiDrawContext& ctx, const UiMesh& mesh, SDL_Texture* tex, const Rect& texRect, Color color) {
  if (mesh.empty() || color.a <= 0.0f) return;
  SDL_Color c{color.r8(), color.g8(), color.b8(), color.a8()};
  // Scratch buffers reused across calls: drawing happens once a frame on the main thread.
  static std::vector<SDL_Vertex> verts;
  static std::vector<int> indices;
  verts.clear();
  indices.clear();
  auto vertex = [&](const UiVertex& v) {
    Vec2 f = ctx.toFrame(v.pos);
    SDL_FPoint uv{texRect.x + v.uv.x * texRect.w, texRect.y + (1.0f - v.uv.y) * texRect.h};
    return SDL_Vertex{SDL_FPoint{f.x, f.y}, c, uv};
  };
  const auto& mv = mesh.verts;
  size_t i = 0;
  // Quads (bl, br, tr, bl, tr, tl: panels, slices, glyphs) that stay upright on screen go through
  // the device's quad call, whose blit is far cheaper than rasterising two triangles.
  for (; tex && i + 6 <= mv.size(); i += 6) {
    const UiVertex* q = &mv[i];
    bool quad = q[0].pos == q[3].pos && q[2].pos == q[4].pos && q[0].uv == q[3].uv && q[2].uv == q[4].uv;
    if (!quad) break;
    SDL_Vertex bl = vertex(q[0]), br = vertex(q[1]), tr = vertex(q[2]), tl = vertex(q[5]);
    bool upright = std::fabs(bl.position.y - br.position.y) < 1e-3f && std::fabs(tl.position.y - tr.position.y) < 1e-3f &&
                   std::fabs(bl.position.x - tl.position.x) < 1e-3f && std::fabs(br.position.x - tr.position.x) < 1e-3f;
    if (!upright) {
      for (const SDL_Vertex& v : {bl, br, tr, bl, tr, tl}) {
        indices.push_back(static_cast<int>(verts.size()));
        verts.push_back(v);
      }
      continue;
    }
    // Edges land on whole pixels. The copy fills whole pixels only, so a slice that ends at x 10.6
    // and its neighbour that starts there would otherwise leave a pixel column of background
    // between them whenever the canvas scale is not a whole number (a seam across every panel).
    // Rounding each edge, not each size, keeps neighbours touching.
    float x0 = std::round(tl.position.x), x1 = std::round(tr.position.x);
    float y0 = std::round(tl.position.y), y1 = std::round(bl.position.y);
    if (x0 == x1 || y0 == y1) continue;  // thinner than half a pixel: nothing to fill
    Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Vec2 uv[4] = {{tl.tex_coord.x, tl.tex_coord.y}, {tr.tex_coord.x, tr.tex_coord.y},
                  {br.tex_coord.x, br.tex_coord.y}, {bl.tex_coord.x, bl.tex_coord.y}};
    ctx.device.drawQuad(tex, corners, uv, color);
  }
  for (; i < mv.size(); ++i) {
    indices.push_back(static_cast<int>(verts.size()));
    verts.push_back(vertex(mv[i]));
  }
  ctx.device.drawTriangles(tex, verts, indices);
}

}  // namespace engine
