// The light sweep a material asks for ("_Width", "_TimeController"): where its band lies on the
// picture, and that an interface image and a sprite really draw it, brightening only their own
// pixels inside the band.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/shine.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/test_ui_support.h"

using namespace engine;
using ui_test::UiTest;

namespace {

float brightness(Color c) { return (c.r + c.g + c.b) / 3; }

// A unit picture drawn over a 100 x 100 pixel square (triangle list, local 0..1, y up).
std::vector<shine::Vertex> unitSquare() {
  auto v = [](float x, float y) { return shine::Vertex{{x * 100, (1 - y) * 100}, {x, 1 - y}, {x, y}}; };
  return {v(0, 0), v(1, 0), v(1, 1), v(0, 0), v(1, 1), v(0, 1)};
}

Material sweepAt(float t, float width = 0.2f) {
  Material m;
  m.setFloat(Material::kWidth, width);
  m.setFloat(Material::kTimeController, t);
  return m;
}

}  // namespace

TEST(Shine, TheBandCrossesThePictureAsTheControllerGoesFromZeroToOne) {
  // Off the picture at both ends, and without a controller at all.
  EXPECT_TRUE(shine::band(unitSquare(), sweepAt(0), 1).empty());
  EXPECT_TRUE(shine::band(unitSquare(), sweepAt(1), 1).empty());
  EXPECT_TRUE(shine::band(unitSquare(), Material{}, 1).empty());
  EXPECT_TRUE(shine::band(unitSquare(), sweepAt(0.5f, 0), 1).empty());

  // On the way, every corner of the band lies within half a width of its middle, the middle
  // moves right as time goes on, and the light peaks at the middle and fades to nothing at the edges.
  float lastMiddle = -1;
  for (float t : {0.2f, 0.5f, 0.8f}) {
    auto verts = shine::band(unitSquare(), sweepAt(t), 1);
    ASSERT_FALSE(verts.empty()) << t;
    ASSERT_EQ(verts.size() % 3, 0u);
    float brightestX = 0, peak = -1, darkest = 255;
    for (const SDL_Vertex& v : verts) {
      float x = v.position.x / 100, y = 1 - v.position.y / 100;
      EXPECT_GE(x, -1e-4f);
      EXPECT_LE(x, 1 + 1e-4f);
      float f = x + shine::kSlant * y;
      float middle = -0.1f + t * (1 + shine::kSlant + 0.2f);
      EXPECT_LE(std::fabs(f - middle), 0.1f + 1e-4f) << t;
      if (v.color.r > peak) { peak = v.color.r; brightestX = f; }
      darkest = std::min<float>(darkest, v.color.r);
      EXPECT_EQ(v.color.a, 255);
    }
    EXPECT_GT(brightestX, lastMiddle);
    lastMiddle = brightestX;
    EXPECT_NEAR(peak, shine::kStrength * 255, 1.0f);
    EXPECT_LE(darkest, 1.0f);
  }
}

TEST(Material, NamedFloatsKeepTheirLastValueAndANaNReadsAsZero) {
  Material m;
  EXPECT_FALSE(m.hasFloat("_Width"));
  EXPECT_EQ(m.getFloat("_Width", 0.2f), 0.2f);
  m.setFloat("_Width", 0.3f);
  m.setFloat("_Width", 0.4f);
  m.setFloat("_TimeController", std::nanf(""));
  EXPECT_EQ(m.getFloat("_Width"), 0.4f);
  EXPECT_EQ(m.getFloat("_TimeController", 1), 0.0f);
  m.clear();
  EXPECT_FALSE(m.hasFloat("_Width"));
}

class ShineRenderTest : public UiTest {
 protected:
  Color at(Vec2 screen) {
    Vec2 f = eng->renderer().device().toFrame(screen);
    return eng->renderer().framePixel(static_cast<int>(f.x), static_cast<int>(f.y));
  }
};

TEST_F(ShineRenderTest, AnImageAndASpriteDrawTheSweepOnTheirOwnPixelsOnly) {
  // A green button picture in the interface, and a world sprite of the same art on the left.
  ASSERT_TRUE(build(R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 10, "backgroundColor": "#203040"}]},
      {"name": "Leaf", "position": [-3, -5], "scale": 2, "components": [
        {"type": "SpriteRenderer", "sprite": "art/ui/coin.svg"}]},
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [600, 300], "anchoredPosition": [0, 300]},
           {"type": "Image", "sprite": "art/ui/button_leaf.svg", "imageType": "Sliced", "border": [48, 48, 48, 48]}]}]}]})"))
      << lastError;
  frames(1);
  Image* image = get<Image>("Button");
  SpriteRenderer* sprite = get<SpriteRenderer>("Leaf");
  ASSERT_TRUE(image && sprite);
  Vec2 buttonMiddle = centreOf("Button");
  Vec2 coinMiddle = [&] {
    Rect b = sprite->bounds();
    return Camera::main()->worldToScreen(Vec2{b.x + b.w / 2, b.y + b.h / 2});
  }();
  Vec2 outside{20, 20};

  eng->render();
  Color plainButton = at(buttonMiddle), plainCoin = at(coinMiddle), plainOutside = at(outside);
  // The controller halfway puts the band's middle over each picture's middle.
  image->material() = sweepAt(0.5f);
  sprite->material() = sweepAt(0.5f);
  eng->render();
  EXPECT_GT(brightness(at(buttonMiddle)), brightness(plainButton) + 0.1f);
  EXPECT_GT(brightness(at(coinMiddle)), brightness(plainCoin) + 0.1f);
  EXPECT_NEAR(brightness(at(outside)), brightness(plainOutside), 0.01f) << "the light stays on the pictures";
  // Early in the sweep the band is still near the left edge: the middles look as before.
  image->material() = sweepAt(0.1f);
  sprite->material() = sweepAt(0.1f);
  eng->render();
  EXPECT_NEAR(brightness(at(buttonMiddle)), brightness(plainButton), 0.01f);
  EXPECT_NEAR(brightness(at(coinMiddle)), brightness(plainCoin), 0.01f);
}
