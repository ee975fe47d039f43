// Helpers for renderer tests: solid sprites, objects that draw them, and frame pixels by world point.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "tests/support/engine_fixture.h"

namespace render_test {

using namespace engine;

inline const Color kRed{1, 0, 0, 1};
inline const Color kBlue{0, 0, 1, 1};
inline const Color kGreen{0, 1, 0, 1};
inline const Color kBlack{0, 0, 0, 1};
inline const Color kWhite{1, 1, 1, 1};

// A w × h pixel sprite of one colour (100 pixels per unit unless told).
inline std::shared_ptr<Sprite> solidSprite(int w, int h, Color c, Vec2 pivot = {0.5f, 0.5f}, float ppu = 100) {
  return Sprite::create(std::make_shared<Texture2D>(w, h, c), {}, pivot, ppu);
}

inline ::testing::AssertionResult colorNear(Color got, Color want, float tol = 0.03f) {
  if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol && std::fabs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
                                       << ", " << want.g << ", " << want.b << ")";
}

class RenderTest : public testing_support::EngineTest {
 protected:
  SpriteRenderer* addSprite(const std::string& name, Vec3 pos, std::shared_ptr<Sprite> s, GameObject* parent = nullptr) {
    GameObject* go = world().createObject(name, parent);
    go->transform().setLocalPosition(pos);
    auto* sr = go->addComponent<SpriteRenderer>();
    sr->setSprite(std::move(s));
    return sr;
  }
  void draw() { eng->render(); }
  // The drawn frame's colour at a world point, through the current camera.
  Color at(Vec2 worldPt) {
    Vec2 s = Camera::currentView().worldToScreen(worldPt);
    Vec2 f = eng->renderer().device().toFrame(s);
    return eng->renderer().framePixel(static_cast<int>(f.x), static_cast<int>(f.y));
  }
};

}  // namespace render_test
