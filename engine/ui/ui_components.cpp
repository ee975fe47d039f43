// The interface components and the values scene files give them.
#include "engine/engine_components.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/loading_cover.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Takes one number for all four sides, or an array in the order left, bottom, right, top. Both
// forms meet in b and are checked there before the image is touched, so a refused value leaves its
// border as it was: 4 becomes {4, 4, 4, 4}, while [4, 0, -1, 0] fails on the right side. Zero
// widths pass.
bool readBorder(Image& img, const nlohmann::json& j, LoadContext& ctx) {
  UiBorder b;
  if (j.is_number()) {
    float v = j.get<float>();
    b = {v, v, v, v};
  } else if (j.is_array() && j.size() == 4 && std::all_of(j.begin(), j.end(), [](auto& v) { return v.is_number(); })) {
    b = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  } else {
    return ctx.fail("expected a border in sprite pixels: a number or [left, bottom, right, top]");
  }
  if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0) return ctx.fail("border widths cannot be negative");
  img.setBorder(b);
  return true;
}

}  // namespace

// Ties the strings of scene files to C++ members and enum values. A field names the member to
// fill; a setter runs code of its own, for values that need a check or go through a method of the
// class, and returns false to refuse the value. The strings are the file format: a changed key no
// longer matches the files that use it, while a C++ member can be renamed without touching them. A
// UiCall's component is looked up under the same type names.
void registerUiComponents(ComponentRegistry& reg) {
  EnumNames<FillMethod>::set({{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                              {"Radial360", FillMethod::Radial360}});
  EnumNames<ImageType>::set({{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}});
  // The order of these pairs is free, but the order of the enumerators is not: horizontalOf and
  // verticalOf work on their values. MiddleRight is 5, so 5 % 3 = 2 means right and 5 / 3 = 1
  // means middle.
  EnumNames<TextAnchor>::set({{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
  EnumNames<ContentType>::set({{"Standard", ContentType::Standard}, {"IntegerNumber", ContentType::IntegerNumber}});

  reg.add<Canvas>("Canvas")
      .field("referenceWidth", &Canvas::referenceWidth_)
      .field("referenceHeight", &Canvas::referenceHeight_)
      .setter("matchWidthOrHeight", [](Canvas& c, const nlohmann::json& j, LoadContext& ctx) {
        // Read into a local first: a failed read leaves the canvas as it was, and a good value
        // goes through setMatchWidthOrHeight instead of straight into a member.
        float m = 0;
        if (!FieldCodec<float>::read(j, m, ctx)) return false;
        c.setMatchWidthOrHeight(m);
        return true;
      })
      .field("sortingOrder", &Canvas::sortingOrder_)
      .field("overrideSorting", &Canvas::overrideSorting_);

  reg.add<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin_)
      .field("anchorMax", &RectTransform::anchorMax_)
      .field("pivot", &RectTransform::pivot_)
      .field("sizeDelta", &RectTransform::sizeDelta_)
      .setter("anchoredPosition", [](RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
        // Placed once the whole tree exists (the parent rect may not be final yet).
        if (!FieldCodec<Vec2>::read(j, rt.initialAnchored_, ctx)) return false;
        // Reached only after a successful read, so a bad value leaves both flags alone. This one
        // tells a given position of [0, 0] apart from none given; clearing placed_ marks the
        // placement as still to be done, even if the value is read again later.
        rt.hasInitialAnchored_ = true;
        rt.placed_ = false;
        return true;
      });

  reg.add<Image>("Image")
      .field("sprite", &Image::sprite_)
      .field<Color>("color", &Image::color_)
      .field<bool>("raycastTarget", &Image::raycastTarget_)
      .setter("fillAmount", [](Image& img, const nlohmann::json& j, LoadContext& ctx) {
        float v = 1;
        if (!FieldCodec<float>::read(j, v, ctx)) return false;
        img.setFillAmount(v);
        return true;
      })
      .field("fillMethod", &Image::fillMethod_)
      .field("fillOrigin", &Image::fillOrigin_)
      .field("fillClockwise", &Image::fillClockwise_)
      .field("preserveAspect", &Image::preserveAspect_)
      .field("imageType", &Image::type_)  // "type" names the component itself
      .setter("border", readBorder)
      .field("cornerRadius", &Image::cornerRadius_);

  reg.add<Text>("Text")
      .field("text", &Text::text_)
      .field("font", &Text::font_)
      .field("fontSize", &Text::fontSize_)
      .field<Color>("color", &Text::color_)
      .field<bool>("raycastTarget", &Text::raycastTarget_)
      .field("alignment", &Text::alignment_)
      .field("wrap", &Text::wrap_)
      .field("bestFit", &Text::bestFit_)
      .field("outlineColor", &Text::outlineColor_)
      .field("outlineWidth", &Text::outlineWidth_);

  reg.add<Button>("Button")
      .field("interactable", &Button::interactable_)
      .field("onClick", &Button::onClick_);

  reg.add<InputField>("InputField")
      .field("text", &InputField::text_)
      .field("placeholder", &InputField::placeholder_)
      .field("textComponent", &InputField::textComponent_)
      .setter("characterLimit", [](InputField& f, const nlohmann::json& j, LoadContext& ctx) {
        int n = 0;
        if (!FieldCodec<int>::read(j, n, ctx)) return false;
        f.setCharacterLimit(n);
        return true;
      })
      .field("contentType", &InputField::contentType_)
      .field("interactable", &InputField::interactable_)
      .field("onEndEdit", &InputField::onEndEditCalls_)
      .field("onValueChanged", &InputField::onValueChangedCalls_);

  reg.add<LoadingCover>("LoadingCover")
      .setter("maxSeconds", [](LoadingCover& c, const nlohmann::json& j, LoadContext& ctx) {
        float v = 0;
        if (!FieldCodec<float>::read(j, v, ctx)) return false;
        // The negated test also refuses NaN, which compares false with everything and would slip
        // past v <= 0. Zero is refused as well.
        if (!(v > 0)) return ctx.fail("maxSeconds must be above 0");
        c.setMaxSeconds(v);
        return true;
      })
      .setter("fadeSeconds", [](LoadingCover& c, const nlohmann::json& j, LoadContext& ctx) {
        float v = 0;
        if (!FieldCodec<float>::read(j, v, ctx)) return false;
        // Unlike maxSeconds, zero passes here; the negated form again keeps out NaN, which v < 0
        // would let through.
        if (!(v >= 0)) return ctx.fail("fadeSeconds cannot be negative");
        c.setFadeSeconds(v);
        return true;
      });
}

}  // namespace engine
