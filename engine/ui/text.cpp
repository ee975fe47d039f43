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

// The picture and what it was made from.
struct Text::Cache {
  std::string text;
  const Font* font = nullptr;
  TextRasterRequest req;
  bool made = false;
  TextPicture pic;
  bool sameAs(const std::string& t, const Font* f, const TextRasterRequest& r) const {
    return made && text == t && font == f && req.pixelSize == r.pixelSize && req.outline == r.outline &&
           req.wrapWidth == r.wrapWidth && req.bestFit == r.bestFit && req.fitWidth == r.fitWidth &&
           req.fitHeight == r.fitHeight && req.alignment == r.alignment && req.breakPixelSize == r.breakPixelSize &&
           req.breakWidth == r.breakWidth;
  }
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

const TextPicture& Text::layout(float scale) {
  if (!cache_) cache_ = std::make_unique<Cache>();
  Cache& c = *cache_;
  if (!font_) font_ = Font::defaultFont();
  RectTransform* rt = rectTransform();
  Rect box = rt ? rt->rect() : Rect{};
  auto px = [scale](float v) { return static_cast<int>(std::lround(v * scale)); };
  TextRasterRequest req;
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
  if (c.sameAs(text_, font_.get(), req)) return c.pic;
  c.text = text_;
  c.font = font_.get();
  c.req = req;
  c.made = true;
  c.pic = font_ ? rasterizeText(*font_, text_, req) : TextPicture{};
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
  const Texture2D* before = cache_ && cache_->made ? cache_->pic.fill.get() : nullptr;
  const TextPicture& pic = layout(ctx.canvas.scaleFactor());
  bool work = pic.fill.get() != before;
  // As draw() asks for them; the tints are baked after a few frames asking: ask for them now.
  auto ready = [&](Texture2D& picture, Color c) {
    if (c.a <= 0) return;
    if (c.r8() == 255 && c.g8() == 255 && c.b8() == 255 && c.a8() == 255) {
      work = work || !picture.sdlReady();  // drawn untinted
      picture.sdlTexture();
      return;
    }
    // draw() asks for the baked tint every frame: have it baked now (a baked tint may have let the
    // untinted texture go).
    if (picture.bakeTintNow(c)) work = true;
  };
  if (pic.outline) {
    Color oc = outlineColor_ * ctx.tint;
    oc.a *= color_.a;
    ready(*pic.outline, oc);
  }
  if (pic.fill) ready(*pic.fill, color_ * ctx.tint);
  return work;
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
