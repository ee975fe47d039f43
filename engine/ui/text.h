// A label: UTF-8 text drawn with a TrueType font inside the object's rect.
//
// fontSize is in canvas units; the glyphs are rasterised at fontSize x canvas scale pixels so they
// stay crisp on any screen, and the picture is kept until the text, size, font, wrapping, outline
// or canvas scale change (colour is a tint: changing it costs nothing). With bestFit the size
// shrinks until the text fits the rect. A missing font falls back to the bundled one.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_raster.h"

namespace engine {

class ComponentRegistry;
class Font;
struct TextSource;

class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  const std::string& text() const { return text_; }
  void setText(std::string t);  // returns early when unchanged
  float fontSize() const { return fontSize_; }
  void setFontSize(float s) { fontSize_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }
  bool wrap() const { return wrap_; }
  void setWrap(bool w) { wrap_ = w; }
  bool bestFit() const { return bestFit_; }
  void setBestFit(bool b) { bestFit_ = b; }
  Color outlineColor() const { return outlineColor_; }
  void setOutlineColor(Color c) { outlineColor_ = c; }
  float outlineWidth() const { return outlineWidth_; }  // canvas units; 0: no outline
  void setOutlineWidth(float w) { outlineWidth_ = w; }
  std::shared_ptr<Font> font() const { return font_; }
  void setFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
  // A text cursor after the last character (input fields show it while editing).
  void setCaretVisible(bool v) { caretVisible_ = v; }

  // The laid-out text at the current canvas scale, in canvas units (after wrapping and best fit).
  Vec2 preferredSize();
  // The size actually used this frame, in canvas units (smaller than fontSize under bestFit).
  float appliedFontSize();

  void draw(const UiDrawContext& ctx) override;
  bool warm(const UiDrawContext& ctx) override;
  void onDestroy() override;

 private:
  friend void registerUiComponents(ComponentRegistry& reg);
  struct Cache;
  float canvasScale() const;
  TextSource source(float scale);  // what the picture at that scale is made from
  const TextPicture& layout(float scale);  // brings the cached picture up to date

  std::string text_;
  std::shared_ptr<Font> font_;
  float fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = true;
  bool bestFit_ = false;
  Color outlineColor_ = Color::black();
  float outlineWidth_ = 0;
  bool caretVisible_ = false;
  std::unique_ptr<Cache> cache_;
};

}  // namespace engine
