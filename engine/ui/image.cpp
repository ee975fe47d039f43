#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_device.h"
#include "engine/render/shine.h"

#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Canvas units per sprite pixel: a sprite made at 100 pixels per unit maps one to one.
float unitsPerPixel(const Sprite& s) { return s.pixelsPerUnit() > 0 ? 100.0f / s.pixelsPerUnit() : 1.0f; }

}  // namespace

void Image::setNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  float k = unitsPerPixel(*sprite_);
  IntRect r = sprite_->rect();
  rt->setSizeDelta({r.w * k, r.h * k});
}

Rect Image::drawRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (!preserveAspect_ || type_ != ImageType::Simple || !sprite_) return r;
  IntRect sr = sprite_->rect();
  if (sr.w <= 0 || sr.h <= 0 || r.w <= 0 || r.h <= 0) return r;
  float aspect = static_cast<float>(sr.w) / static_cast<float>(sr.h);
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Image::buildMesh(UiMesh& out) const {
  out.clear();
  Rect r = drawRect();
  if (r.w <= 0 || r.h <= 0) return;
  if (sprite_ && type_ == ImageType::Sliced && !border_.zero()) {
    IntRect sr = sprite_->rect();
    float k = unitsPerPixel(*sprite_);
    UiBorder pos{border_.left * k, border_.bottom * k, border_.right * k, border_.top * k};
    float sw = sr.w > 0 ? static_cast<float>(sr.w) : 1.0f, sh = sr.h > 0 ? static_cast<float>(sr.h) : 1.0f;
    UiBorder uv{border_.left / sw, border_.bottom / sh, border_.right / sw, border_.top / sh};
    addSliced(out, r, pos, {0, 0, 1, 1}, uv);
  } else if (!sprite_ && cornerRadius_ > 0) {
    addRoundedRect(out, r, cornerRadius_);
  } else {
    addQuad(out, r, {0, 0, 1, 1});
  }
  applyFill(out, r, fillMethod_, fillOrigin_, fillClockwise_, fillAmount_);
}

namespace {

// The frame rectangle of a mesh that is one upright quad (a plain panel or overlay), if it is.
bool uprightQuad(const UiDrawContext& ctx, const UiMesh& mesh, Rect& out) {
  if (mesh.verts.size() != 6) return false;
  const auto& v = mesh.verts;
  if (!(v[0].pos == v[3].pos && v[2].pos == v[4].pos)) return false;
  Vec2 a = ctx.toFrame(v[0].pos), b = ctx.toFrame(v[1].pos), c = ctx.toFrame(v[2].pos), d = ctx.toFrame(v[5].pos);
  auto near = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
  if (!near(a.y, b.y) || !near(c.y, d.y) || !near(a.x, d.x) || !near(b.x, c.x)) return false;
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, d.y), y1 = std::max(a.y, d.y);
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// True when the rect holds every pixel of the frame.
bool holdsFrame(const UiDrawContext& ctx, const Rect& r) {
  return r.x <= 0 && r.y <= 0 && r.x + r.w >= ctx.device.width() && r.y + r.h >= ctx.device.height();
}

}  // namespace

bool Image::coversFrame(const UiDrawContext& ctx) const {
  // A plain colour (no picture), opaque, on an upright quad over the whole frame.
  if (sprite_ || (color_ * ctx.tint).a8() != 255) return false;
  UiMesh mesh;
  buildMesh(mesh);
  Rect r;
  return uprightQuad(ctx, mesh, r) && holdsFrame(ctx, r);
}

bool Image::warm(const UiDrawContext& ctx) {
  Texture2D* picture = sprite_ ? sprite_->texture().get() : nullptr;
  if (!picture || (color_ * ctx.tint).a <= 0) return false;
  bool work = !picture->sdlReady();
  const Color c = color_ * ctx.tint;
  const bool plain = c.r8() == 255 && c.g8() == 255 && c.b8() == 255 && c.a8() == 255;
  if (!picture->sdlTexture() || plain || picture->uniformColor()) return work;
  // draw() asks for the baked tint every frame: have it baked now.
  if (picture->bakeTintNow(c)) work = true;
  return work;
}

void Image::draw(const UiDrawContext& ctx) {
  SDL_Texture* tex = nullptr;
  Rect texRect{0, 0, 1, 1};
  Color color = color_ * ctx.tint;
  Texture2D* picture = sprite_ ? sprite_->texture().get() : nullptr;
  if (sprite_) {
    tex = picture ? picture->sdlTexture() : nullptr;
    if (!tex) return;  // the texture failed (logged by it): draw nothing rather than a white box
    Vec2 uv[4];
    sprite_->uvCorners(uv);  // top-left, top-right, bottom-right, bottom-left
    texRect = {uv[0].x, uv[0].y, uv[2].x - uv[0].x, uv[2].y - uv[0].y};
  }
  UiMesh mesh;
  buildMesh(mesh);
  if (mesh.empty() || color.a <= 0) return;
  // A flat picture (a dimming overlay) on a plain quad is a filled rectangle: no texture to scale.
  Rect frameRect;
  if (picture) {
    if (auto flat = picture->uniformColor(); flat && uprightQuad(ctx, mesh, frameRect)) {
      ctx.device.fillRect(frameRect, Texture2D::unpack(*flat) * color);
      return;
    }
    // The tint baked into a copy draws through SDL's plain blend, far cheaper than its modulated one.
    if (SDL_Texture* baked = picture->tintedTexture(color)) submit(ctx, mesh, baked, texRect, Color::white());
    else submit(ctx, mesh, tex, texRect, color);
    drawShine(ctx, mesh, tex, texRect, color.a);
    return;
  }
  // A colour over the whole frame (a cover, one fading out) is a fill, far cheaper than a mesh of
  // that size (SDL's blended triangles are slower still).
  if (uprightQuad(ctx, mesh, frameRect) && holdsFrame(ctx, frameRect)) {
    ctx.device.fillRect({0, 0, static_cast<float>(ctx.device.width()), static_cast<float>(ctx.device.height())}, color);
    return;
  }
  submit(ctx, mesh, tex, texRect, color);
}

void Image::drawShine(const UiDrawContext& ctx, const UiMesh& mesh, SDL_Texture* tex, const Rect& texRect, float alpha) const {
  if (!tex || !shine::active(material_)) return;
  // The band crosses the drawn rect, whatever the mesh (slices, fill cuts) made of it.
  Rect r = drawRect();
  if (r.w <= 0 || r.h <= 0) return;
  std::vector<shine::Vertex> tris;
  tris.reserve(mesh.verts.size());
  for (const UiVertex& v : mesh.verts) {
    Vec2 f = ctx.toFrame(v.pos);
    tris.push_back({f, {texRect.x + v.uv.x * texRect.w, texRect.y + (1.0f - v.uv.y) * texRect.h},
                    {(v.pos.x - r.x) / r.w, (v.pos.y - r.y) / r.h}});
  }
  shine::draw(ctx.device, tex, tris, material_, alpha);
}

}  // namespace engine
