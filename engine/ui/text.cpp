#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/render_device.h"
#include "engine/render/texture2d.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// What a picture is made from.
struct TextSource {
  std::string text;
  const Font* font = nullptr;
  TextRasterRequest req;
  bool sameAs(const TextSource& o) const {
    const TextRasterRequest& r = o.req;
    return text == o.text && font == o.font && req.pixelSize == r.pixelSize && req.outline == r.outline &&
           req.wrapWidth == r.wrapWidth && req.bestFit == r.bestFit && req.fitWidth == r.fitWidth &&
           req.fitHeight == r.fitHeight && req.alignment == r.alignment && req.breakPixelSize == r.breakPixelSize &&
           req.breakWidth == r.breakWidth;
  }
};

// The picture and what it was made from; under a cover, the picture on its way, made a piece at
// a time.
struct Text::Cache {
  TextSource made;
  bool hasPicture = false;
  TextPicture pic;
  TextSource coming;
  std::unique_ptr<TextRaster> raster;
};

Text::Text() = default;
Text::~Text() = default;

void Text::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
}

void Text::onDestroy() { cache_.reset(); }

float Text::canvasScale() const {
  RectTransform* rt = rectTransform();
  Canvas* c = rt ? rt->canvas() : nullptr;
  if (!c && gameObject()) c = gameObject()->getComponentInParent<Canvas>();
  return c ? c->scaleFactor() : 1.0f;
}

TextSource Text::source(float scale) {
  if (!font_) font_ = Font::defaultFont();
  RectTransform* rt = rectTransform();
  Rect box = rt ? rt->rect() : Rect{};
  auto px = [scale](float v) { return static_cast<int>(std::lround(v * scale)); };
  TextSource src;
  src.text = text_;
  src.font = font_.get();
  TextRasterRequest& req = src.req;
  req.pixelSize = std::clamp(px(fontSize_), 1, Font::kMaxPixelSize);
  req.outline = outlineWidth_ > 0 ? std::max(1, px(outlineWidth_)) : 0;
  req.wrapWidth = wrap_ && box.w > 0 ? std::max(1, px(box.w)) : 0;  // a text without a rect never wraps
  // Lines break where they break at the reference size, on any screen (the font size used there is
  // rounded to whole pixels, and so is every glyph's advance).
  if (req.wrapWidth > 0) {
    req.breakPixelSize = std::clamp(static_cast<int>(std::lround(fontSize_)), 1, Font::kMaxPixelSize);
    req.breakWidth = std::max(1, static_cast<int>(std::lround(box.w)));
  }
  req.bestFit = bestFit_;
  // The box only matters when it shapes the text.
  req.fitWidth = bestFit_ ? std::max(0, px(box.w)) : 0;
  req.fitHeight = bestFit_ ? std::max(0, px(box.h)) : 0;
  req.alignment = alignment_;
  return src;
}

const TextPicture& Text::layout(float scale) {
  if (!cache_) cache_ = std::make_unique<Cache>();
  Cache& c = *cache_;
  TextSource src = source(scale);
  if (c.hasPicture && c.made.sameAs(src)) return c.pic;
  // Shown before its pieces were all made: what is left is made now.
  const bool coming = c.raster && c.coming.sameAs(src);
  c.pic = !font_ ? TextPicture{} : coming ? c.raster->finish() : rasterizeText(*font_, text_, src.req);
  c.raster.reset();
  c.made = std::move(src);
  c.hasPicture = true;
  return c.pic;
}

Vec2 Text::preferredSize() {
  float s = canvasScale();
  const TextPicture& p = layout(s);
  return {static_cast<float>(p.width - 2 * p.margin) / s, static_cast<float>(p.height - 2 * p.margin) / s};
}

float Text::appliedFontSize() {
  float s = canvasScale();
  return static_cast<float>(layout(s).usedPixelSize) / s;
}

bool Text::warm(const UiDrawContext& ctx) {
  // One piece of work a call: the pacer decides whether the next fits in the frame.
  if (!cache_) cache_ = std::make_unique<Cache>();
  Cache& c = *cache_;
  TextSource src = source(ctx.canvas.scaleFactor());
  if (!c.hasPicture || !c.made.sameAs(src)) {
    if (!font_) {
      layout(ctx.canvas.scaleFactor());
      return true;
    }
    if (!c.raster || !c.coming.sameAs(src)) {  // a new text, or it changed on the way
      c.raster = std::make_unique<TextRaster>(*font_, text_, src.req);
      c.coming = std::move(src);
    }
    if (c.raster->step()) return true;
    c.pic = c.raster->finish();
    c.raster.reset();
    c.made = std::move(c.coming);
    c.hasPicture = true;
    return true;
  }
  const TextPicture& pic = c.pic;
  // As draw() asks for them; the tints are baked after a few frames asking: ask for them now.
  auto ready = [&](Texture2D& picture, Color col) {
    if (col.a <= 0) return false;
    if (col.r8() == 255 && col.g8() == 255 && col.b8() == 255 && col.a8() == 255) {
      bool work = !picture.sdlReady();  // drawn untinted
      picture.sdlTexture();
      return work;
    }
    // draw() asks for the baked tint every frame: have it baked now (a baked tint may have let the
    // untinted texture go).
    return picture.bakeTintNow(col);
  };
  if (pic.outline) {
    Color oc = outlineColor_ * ctx.tint;
    oc.a *= color_.a;
    if (ready(*pic.outline, oc)) return true;
  }
  return pic.fill && ready(*pic.fill, color_ * ctx.tint);
}

void Text::draw(const UiDrawContext& ctx) {
  float scale = ctx.canvas.scaleFactor();
  const TextPicture& pic = layout(scale);
  bool caretOn = caretVisible_ && std::fmod(Time::unscaledTime(), 1.0) < 0.5;
  if (!pic.fill && !caretOn) return;

  // Place the picture in the rect so that the glyphs (not the outline margin) meet its edges.
  RectTransform* rt = rectTransform();
  Rect box = rt ? rt->rect() : Rect{};
  float w = pic.width / scale, h = pic.height / scale, m = pic.margin / scale;
  int ha = horizontalOf(alignment_), va = verticalOf(alignment_);
  float left = ha == 0 ? box.x - m : ha == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w + m;
  float top = va == 0 ? box.y + box.h + m : va == 1 ? box.y + (box.h + h) * 0.5f : box.y + h - m;
  Rect quad{left, top - h, w, h};

  UiMesh mesh;
  addQuad(mesh, quad, {0, 0, 1, 1});
  Color tinted = color_ * ctx.tint;
  // The glyphs are white: a copy with the colour baked in draws through SDL's plain blend, far
  // cheaper than its modulated one (a colour that keeps changing draws modulated meanwhile).
  // The baked copy is asked for first: once it is steady, the white picture is no longer kept.
  auto drawPicture = [&](Texture2D& picture, Color c) {
    if (SDL_Texture* baked = picture.tintedTexture(c)) submit(ctx, mesh, baked, {0, 0, 1, 1}, Color::white());
    else if (SDL_Texture* t = picture.sdlTexture()) submit(ctx, mesh, t, {0, 0, 1, 1}, c);
  };
  if (pic.outline) {
    Color oc = outlineColor_ * ctx.tint;
    oc.a *= color_.a;  // fading the text fades its outline
    if (oc.a > 0) drawPicture(*pic.outline, oc);
  }
  if (pic.fill && tinted.a > 0) drawPicture(*pic.fill, tinted);
  if (caretOn) {
    float cw = std::max(2.0f / scale, pic.usedPixelSize / scale * 0.08f);
    UiMesh caret;
    addQuad(caret, {left + pic.caret.x / scale, top - (pic.caret.y + pic.caretHeight) / scale, cw, pic.caretHeight / scale},
            {0, 0, 1, 1});
    submit(ctx, caret, nullptr, {0, 0, 1, 1}, tinted);
  }
}

}  // namespace engine
