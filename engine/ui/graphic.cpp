#include "engine/ui/graphic.h"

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
  for (const UiVertex& v : mesh.verts) {
    Vec2 f = ctx.toFrame(v.pos);
    SDL_FPoint uv{texRect.x + v.uv.x * texRect.w, texRect.y + (1.0f - v.uv.y) * texRect.h};
    indices.push_back(static_cast<int>(verts.size()));
    verts.push_back(SDL_Vertex{SDL_FPoint{f.x, f.y}, c, uv});
  }
  ctx.device.drawTriangles(tex, verts, indices);
}

}  // namespace engine
