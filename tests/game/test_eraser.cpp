// The erasable picture (ObjectEraser) and the Delete mode's eraser (Eraser): the brush's pixel
// rules against a plain per-pixel model of them, the counters and tests, the restore, the
// uploaded rectangles, and strokes driven through the pointer as a finger would make them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/resample.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "game/gameplay/game_play_manager.h"
#include "game/levels/eraser.h"
#include "game/levels/hint_object.h"
#include "game/levels/object_eraser.h"
#include "tests/support/engine_fixture.h"

using engine::Color;
using engine::GameObject;
using engine::IntRect;
using engine::Texture2D;
using engine::Vec2;
using engine::Vec3;
using game::Eraser;
using game::GameMode;
using game::GameState;
using game::ObjectEraser;
using game::PixelPoint;

namespace {

// ---- the brush rule, written out pixel by pixel as the game describes it ----

float alpha(std::uint32_t px) { return Texture2D::unpack(px).a; }

// One erase step from `last` to `p` with radius r on a copy of the pixels; returns the count.
long modelStep(std::vector<std::uint32_t>& px, int w, int h, PixelPoint last, PixelPoint p, int r) {
  auto clampi = [](int v, int lo, int hi) { return std::min(std::max(v, lo), hi); };
  int sx = clampi(std::min(p.x, last.x) - r, 0, w), sy = clampi(std::min(p.y, last.y) - r, 0, h);
  int ex = clampi(std::max(p.x, last.x) + r, 0, w), ey = clampi(std::max(p.y, last.y) + r, 0, h);
  Vec2 from{float(last.x), float(last.y)}, to{float(p.x), float(p.y)};
  Vec2 dir = to - from;
  long n = 0;
  for (int x = sx; x < ex; ++x)
    for (int y = sy; y < ey; ++y) {
      Vec2 pixel{float(x), float(y)};
      float t = Vec2::dot(pixel - from, dir) / dir.sqrLength();  // not a number when dir is zero
      if (t < 0) t = 0;
      else if (t > 1) t = 1;
      Vec2 linePos = from + (to - from) * t;
      std::uint32_t& v = px[size_t(y) * w + x];
      if ((pixel - linePos).sqrLength() <= float(r * r) && alpha(v) > 0.05f) {
        v = Texture2D::pack(Color::clear());
        ++n;
      }
    }
  return n;
}

std::vector<std::uint32_t> pixelsOf(const Texture2D& t) {
  return std::vector<std::uint32_t>(t.pixels(), t.pixels() + size_t(t.width()) * t.height());
}

// The bounding box of the pixels that differ, or an empty rect.
IntRect diffBox(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int w, int h) {
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (a[size_t(y) * w + x] != b[size_t(y) * w + x]) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  return x1 < 0 ? IntRect{} : IntRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// "x,y" of the first pixel that differs, for failure messages.
std::string firstDiff(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int w) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return "first difference at " + std::to_string(i % w) + "," + std::to_string(i / w);
  return "same pixels";
}

std::shared_ptr<Texture2D> solid(int w, int h, Color c = {0.9f, 0.4f, 0.2f, 1}) {
  return std::make_shared<Texture2D>(w, h, c);
}

// Stands in for the play scene's Delete input area: a press starts the eraser's stroke. Like the
// real area it steps first (update order -20), so the press reaches the eraser before its step of
// that frame.
class PressArea : public engine::Component {
 public:
  void update() override {
    if (engine::Input::pointerDown()) Eraser::Instance()->EventOnMouseDown();
  }
};

// Stands in for the level definition's release test: judges the stroke in the frame of the
// release, at the default update order, after the eraser's step (order -10).
class ReleaseJudge : public engine::Component {
 public:
  std::vector<bool> verdicts;
  void update() override {
    if (engine::Input::pointerUp()) verdicts.push_back(Eraser::Instance()->CheckWin());
  }
};

class EraserTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      engine::ComponentRegistry::global().add<PressArea>("TestPressArea").order(-20);
      registered = true;
    }
    EngineTest::SetUp();
    GameObject* gp = world().createObject("GamePlay");
    gpm = gp->addComponent<game::GamePlayManager>();
    gpm->setEnabled(false);  // level loading is not under test: only its mode and state are read
    gpm->gameMode = GameMode::Delete;
    gpm->gameState = GameState::Playing;
    world().createObject("DeleteArea")->addComponent<PressArea>();
    GameObject* e = world().createObject("Eraser");
    eraserSprite = e->addComponent<engine::SpriteRenderer>();
    eraserSprite->setSprite(engine::Sprite::create(solid(8, 8)));
    eraser = e->addComponent<Eraser>();
    eraser->eraserRender = eraserSprite;
    eraser->smoothMouse = 1;  // the eraser sits on the finger, so tests place stroke points exactly
    eraser->erSize = 4;
    frames(1);
  }

  // An erasable picture of `tex` centred at `at`, with a collider of the picture's size; started.
  ObjectEraser* picture(const std::string& name, Vec3 at, std::shared_ptr<Texture2D> tex, bool accept = true,
                        float ratio = 0.5f) {
    GameObject* go = world().createObject(name);
    go->transform().setPosition(at);
    go->addComponent<engine::SpriteRenderer>()->setSprite(engine::Sprite::create(tex));
    auto* box = go->addComponent<engine::BoxCollider2D>();
    box->setSize({tex->width() / 100.0f, tex->height() / 100.0f});
    box->setIsTrigger(true);
    auto* oe = go->addComponent<ObjectEraser>();
    oe->_isAccept = accept;
    oe->_ratio = ratio;
    oe->_transform = go;
    frames(1);
    return oe;
  }

  // The world point of a (fractional) pixel position of a picture whose collider is `oe`'s.
  static Vec2 worldOf(const ObjectEraser* oe, Vec2 px) {
    engine::Rect b = oe->m_Collider->bounds();
    return {b.x + px.x * b.w / oe->w, b.y + px.y * b.h / oe->h};
  }
  // The centre of pixel (x, y).
  static Vec2 centreOf(const ObjectEraser* oe, int x, int y) { return worldOf(oe, {x + 0.5f, y + 0.5f}); }

  static Vec2 screenOf(Vec2 world) { return engine::Camera::currentView().worldToScreen(world); }
  void press(Vec2 world) {
    eng->input().injectPress(screenOf(world));
    frames(1);
  }
  void fingerTo(Vec2 world) {
    eng->input().injectMove(screenOf(world));
    frames(1);
  }
  void release() {
    eng->input().injectRelease();
    frames(1);
  }

  static int erasedCount(const ObjectEraser* oe) {
    int n = 0;
    for (std::uint32_t v : oe->m_Colors) n += alpha(v) == 0 ? 1 : 0;
    return n;
  }

  game::GamePlayManager* gpm = nullptr;
  Eraser* eraser = nullptr;
  engine::SpriteRenderer* eraserSprite = nullptr;
};

// ================================ set-up ================================

TEST_F(EraserTest, SetUpCopiesThePictureCountsVisiblePixelsAndRegisters) {
  // Alpha 25/255 lies below 0.1, 26/255 above it: only the last three pixels of the row count.
  auto tex = solid(4, 2, Color::clear());
  const int alphas[] = {0, 12, 25, 26, 128, 255};
  for (int i = 0; i < 6; ++i) tex->setPixel(i % 4, i / 4, {1, 1, 1, alphas[i] / 255.0f});
  GameObject* go = world().createObject("pic");
  go->addComponent<engine::SpriteRenderer>()->setSprite(engine::Sprite::create(tex));
  go->addComponent<engine::BoxCollider2D>()->setSize({0.04f, 0.02f});
  auto* oe = go->addComponent<ObjectEraser>();
  oe->_totalPixel = 5;  // a template value is added to, not replaced
  frames(1);

  EXPECT_FLOAT_EQ(oe->_totalPixel, 5 + 3);
  EXPECT_EQ(oe->w, 4);
  EXPECT_EQ(oe->h, 2);
  EXPECT_EQ(pixelsOf(*oe->m_Texture), pixelsOf(*tex));
  EXPECT_EQ(oe->m_ColorDefault, pixelsOf(*tex));
  EXPECT_EQ(oe->m_Collider.get(), go->getComponent<engine::BoxCollider2D>());
  const auto& shown = oe->spriteRend->sprite();
  EXPECT_EQ(shown->texture(), oe->m_Texture) << "the renderer shows the private copy";
  EXPECT_NE(shown->texture(), tex);
  EXPECT_EQ(shown->pivot(), Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(shown->pixelsPerUnit(), 100);
  ASSERT_EQ(eraser->objectErasers.size(), 1u);
  EXPECT_EQ(eraser->objectErasers[0].get(), oe);
}

TEST_F(EraserTest, PictureCutFromASheetCopiesOnlyItsRectangle) {
  auto sheet = solid(16, 8, {0, 0, 1, 1});
  for (int y = 2; y < 6; ++y)
    for (int x = 4; x < 10; ++x) sheet->setPixel(x, y, {1, float(x) / 16, float(y) / 8, 1});
  GameObject* go = world().createObject("cut");
  go->addComponent<engine::SpriteRenderer>()->setSprite(engine::Sprite::create(sheet, {4, 2, 6, 4}));
  go->addComponent<engine::BoxCollider2D>()->setSize({0.06f, 0.04f});
  auto* oe = go->addComponent<ObjectEraser>();
  frames(1);
  ASSERT_EQ(oe->w, 6);
  ASSERT_EQ(oe->h, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(oe->m_Texture->getPixel(x, y), sheet->getPixel(x + 4, y + 2)) << x << "," << y;
}

TEST_F(EraserTest, PictureWithoutSpriteTakesNoPart) {
  GameObject* go = world().createObject("empty");
  go->addComponent<engine::SpriteRenderer>();
  go->addComponent<engine::BoxCollider2D>();
  auto* oe = go->addComponent<ObjectEraser>();
  frames(1);
  EXPECT_TRUE(eraser->objectErasers.empty());
  oe->UpdateLastPos({0, 0});
  oe->UpdateTexture({0.1f, 0.1f}, 4);  // no picture: nothing to do, and no fault
  oe->BackDefault();
  EXPECT_FALSE(eraser->CheckWin());
}

TEST_F(EraserTest, HitRectangleIsThePictureWidenedByAMarginAndIgnoresScale) {
  auto* oe = picture("pic", {1, 2, 0}, solid(64, 32));
  EXPECT_NEAR(oe->worldRect.x, 1 - 0.32f - 0.26f, 1e-5f);
  EXPECT_NEAR(oe->worldRect.y, 2 - 0.16f - 0.26f, 1e-5f);
  EXPECT_NEAR(oe->worldRect.w, 0.64f + 0.52f, 1e-5f);
  EXPECT_NEAR(oe->worldRect.h, 0.32f + 0.52f, 1e-5f);

  const engine::Rect r = oe->worldRect;
  struct Case { const char* name; Vec3 point; bool hit; };
  const Case cases[] = {
      {"centre", {1, 2, 0}, true},
      {"left edge is inside", {r.x, 2, 0}, true},
      {"bottom edge is inside", {1, r.y, 0}, true},
      {"right edge is outside", {r.x + r.w, 2, 0}, false},
      {"top edge is outside", {1, r.y + r.h, 0}, false},
      {"in the margin beside the picture", {1 - 0.32f - 0.1f, 2, 0}, true},
      {"beyond the margin", {1 - 0.32f - 0.3f, 2, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(oe->CheckCollision(c.point) == oe, c.hit) << c.name;

  // Set up on a scaled object, the rectangle still has the picture's unscaled size.
  auto tex = solid(64, 32);
  GameObject* go = world().createObject("scaled");
  go->transform().setLocalScale({2, 2, 1});
  go->addComponent<engine::SpriteRenderer>()->setSprite(engine::Sprite::create(tex));
  go->addComponent<engine::BoxCollider2D>()->setSize({0.64f, 0.32f});
  auto* scaled = go->addComponent<ObjectEraser>();
  frames(1);
  EXPECT_NEAR(scaled->worldRect.w, 0.64f + 0.52f, 1e-5f);
}

// ================================ the brush ================================

TEST_F(EraserTest, StrokePointsMapToPixelsTruncatedTowardZero) {
  auto* oe = picture("pic", {0, 0, 0}, solid(64, 64));
  struct Case { Vec2 px; PixelPoint want; };
  const Case cases[] = {
      {{10.5f, 20.5f}, {10, 20}},
      {{-0.5f, 3.5f}, {0, 3}},   // inside the margin, left of the picture: toward zero, not down
      {{-1.5f, -2.5f}, {-1, -2}},
      {{64.2f, 63.9f}, {64, 63}},
  };
  for (const Case& c : cases) {
    oe->UpdateLastPos(worldOf(oe, c.px));
    EXPECT_EQ(oe->lastPos, c.want) << c.px.x << "," << c.px.y;
    EXPECT_TRUE(oe->isFirstLastPos);
    EXPECT_TRUE(oe->isErased);
  }
  EXPECT_EQ(pixelsOf(*oe->m_Texture), oe->m_ColorDefault) << "recording a point erases nothing";
}

TEST_F(EraserTest, HorizontalStrokeErasesTheCapsuleInsideTheHalfOpenBox) {
  // From (20, 32) to (40, 32) with r = 3. The box's far rows and columns are exclusive, so row 35
  // keeps the pixels the brush touches: rows 29..34 lose 21 + 25 + 25 + 26 + 25 + 25 pixels.
  auto* oe = picture("pic", {0, 0, 0}, solid(64, 64));
  oe->UpdateLastPos(centreOf(oe, 20, 32));
  oe->UpdateTexture(centreOf(oe, 40, 32), 3);
  EXPECT_EQ(oe->lastPos, (PixelPoint{40, 32}));
  EXPECT_EQ(oe->start, (PixelPoint{17, 29}));
  EXPECT_EQ(oe->end, (PixelPoint{43, 35}));
  EXPECT_FLOAT_EQ(oe->_countPixel, 147);
  EXPECT_EQ(erasedCount(oe), 147);
  EXPECT_EQ(alpha(oe->m_Colors[size_t(35) * 64 + 30]), 1.0f) << "row 35 lies outside the box";
  EXPECT_EQ(alpha(oe->m_Colors[size_t(29) * 64 + 30]), 0.0f);
  EXPECT_EQ(oe->m_Texture->getPixel(30, 32), Color::clear()) << "erased pixels become (0, 0, 0, 0)";
}

// Named situations, each checked against the per-pixel model.
TEST_F(EraserTest, StepsMatchThePixelRule) {
  struct Case {
    const char* name;
    int r;
    std::vector<Vec2> points;  // fractional pixels: the first is recorded, each later one is a step
    bool erasesSomething;
  };
  const std::vector<Case> cases = {
      {"a resting point erases nothing", 6, {{30.5f, 30.5f}, {30.5f, 30.5f}, {30.9f, 30.2f}}, false},
      {"erasing resumes once the point moves", 6, {{30.5f, 30.5f}, {30.5f, 30.5f}, {34.5f, 30.5f}}, true},
      {"a box past the bottom-left corner is clamped", 8, {{3.5f, 2.5f}, {-6.5f, -5.5f}}, true},
      {"a box past the top-right corner is clamped", 8, {{60.5f, 61.5f}, {70.5f, 72.5f}}, true},
      {"points in the margin erase the part inside", 8, {{-20.5f, 32.5f}, {-5.5f, 32.5f}}, true},
      {"a stroke beyond the brush's reach of the picture", 4, {{-20.5f, 10.5f}, {-20.5f, 50.5f}}, false},
      {"radius zero erases the pixels the rule puts on the segment", 0, {{3.5f, 3.5f}, {40.5f, 40.5f}}, true},
      {"a diagonal of many steps", 5, {{5.5f, 5.5f}, {9.5f, 12.5f}, {15.5f, 16.5f}, {15.5f, 16.5f}, {30.5f, 18.5f}}, true},
      {"a long flick across the whole picture", 10, {{-15.5f, 2.5f}, {80.5f, 60.5f}}, true},
      {"negative radius erases nothing", -3, {{10.5f, 10.5f}, {20.5f, 10.5f}}, false},
  };
  for (const Case& c : cases) {
    auto* oe = picture(c.name, {0, 0, 0}, solid(64, 64));
    std::vector<std::uint32_t> model = oe->m_ColorDefault;
    long modelCount = 0;
    oe->UpdateLastPos(worldOf(oe, c.points[0]));
    for (size_t i = 1; i < c.points.size(); ++i) {
      PixelPoint from = oe->lastPos;
      oe->UpdateTexture(worldOf(oe, c.points[i]), c.r);
      modelCount += modelStep(model, 64, 64, from, oe->p, c.r);
      ASSERT_TRUE(pixelsOf(*oe->m_Texture) == model) << c.name << ", step " << i << ": "
                                                     << firstDiff(pixelsOf(*oe->m_Texture), model, 64);
    }
    EXPECT_FLOAT_EQ(oe->_countPixel, float(modelCount)) << c.name;
    EXPECT_EQ(modelCount > 0, c.erasesSomething) << c.name;
  }
}

// Many random strokes on a picture of mixed transparency, compared with the model after every
// step: the pixels, the counters, and the uploaded rectangle (exactly the changed pixels' box).
TEST_F(EraserTest, RandomStrokesMatchThePixelRuleAndUploadOnlyWhatChanged) {
  const int W = 64, H = 48;
  std::mt19937 rng(7);
  auto tex = solid(W, H);
  const int alphas[] = {0, 5, 12, 13, 20, 25, 26, 200, 255};  // around 0.05 and 0.1
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Patches of one alpha, so strokes cross both plain areas and edges.
      int a = alphas[((x / 5) * 7 + (y / 4) * 3 + int(rng() % 2)) % 9];
      tex->setPixel(x, y, {0.3f, 0.6f, 0.9f, a / 255.0f});
    }
  auto* accept = picture("accept", {0, 0, 0}, tex, true);
  auto* spare = picture("spare", {2, 0, 0}, tex, false);
  std::uniform_real_distribution<float> coord(-25, 90), jitter(-12, 12);
  std::uniform_int_distribution<int> radius(0, 20), steps(1, 12);
  for (ObjectEraser* oe : {accept, spare}) {
    std::vector<std::uint32_t> model = oe->m_ColorDefault;
    long total = 0;
    for (int stroke = 0; stroke < 60; ++stroke) {
      Vec2 at{coord(rng), coord(rng) * H / W};
      oe->UpdateLastPos(worldOf(oe, at));
      int r = radius(rng), n = steps(rng);
      for (int s = 0; s < n; ++s) {
        if (rng() % 5 != 0) at = at + Vec2{jitter(rng), jitter(rng)};  // now and then a resting finger
        if (rng() % 7 == 0) r = radius(rng);
        PixelPoint from = oe->lastPos;
        std::uint64_t rev = oe->m_Texture->revision();
        std::vector<std::uint32_t> before = pixelsOf(*oe->m_Texture);
        oe->UpdateTexture(worldOf(oe, at), r);
        total += modelStep(model, W, H, from, oe->p, r);
        std::vector<std::uint32_t> after = pixelsOf(*oe->m_Texture);
        ASSERT_TRUE(after == model) << "stroke " << stroke << " step " << s << " r " << r << " from " << from.x << ","
                                    << from.y << " to " << oe->p.x << "," << oe->p.y << ": " << firstDiff(after, model, W);
        IntRect changed = diffBox(before, after, W, H);
        EXPECT_EQ(oe->lastChangedRect(), changed);
        IntRect uploaded;
        ASSERT_TRUE(oe->m_Texture->changedSince(rev, uploaded));
        EXPECT_EQ(uploaded, changed) << "only the changed pixels' box is uploaded";
      }
      if (stroke % 10 == 9) {  // now and then the stroke ends and the picture comes back
        oe->BackDefault();
        model = oe->m_ColorDefault;
      }
    }
    EXPECT_FLOAT_EQ(oe->_isAccept ? oe->_countPixel : oe->_countPixelFail, float(total));
    EXPECT_FLOAT_EQ(oe->_isAccept ? oe->_countPixelFail : oe->_countPixel, 0);
  }
}

// A full brush (radius 40) swept along a wave at a slow rub up to a quick swipe: the erased
// picture is the rule's, byte for byte, and so is the count.
TEST_F(EraserTest, WideBrushWavyStrokesAtEverySpeedMatchThePixelRule) {
  const int W = 300, H = 260, R = 40;
  for (int step : {4, 8, 16, 32}) {
    auto* oe = picture("wave " + std::to_string(step), {0, 0, 0}, solid(W, H));
    std::vector<std::uint32_t> model = oe->m_ColorDefault;
    long total = 0;
    for (int base = 50; base < H; base += 110) {
      bool first = true;
      for (int x = -30; x <= W + 30; x += step) {
        Vec2 at{x + 0.5f, base + 18.0f * std::sin(x / 60.0f) + 0.5f};
        if (first) {
          oe->UpdateLastPos(worldOf(oe, at));
          first = false;
          continue;
        }
        PixelPoint from = oe->lastPos;
        oe->UpdateTexture(worldOf(oe, at), R);
        total += modelStep(model, W, H, from, oe->p, R);
      }
    }
    std::vector<std::uint32_t> got = pixelsOf(*oe->m_Texture);
    EXPECT_TRUE(got == model) << step << " px a frame: " << firstDiff(got, model, W);
    EXPECT_FLOAT_EQ(oe->_countPixel, float(total)) << step << " px a frame";
    EXPECT_GT(total, W * 60) << "the stroke erases a real band";
  }
}

// The picture is shown through a copy at the screen's size, brought up to date where each step
// painted: after every drawn frame of a stroke (one running off the picture's edges among them)
// and after the restore, the copy is the one a whole resample of the working pixels gives, and
// the restore keeps the sprite and its copy instead of making them again.
TEST_F(EraserTest, TheShownCopyFollowsEveryStepAndTheRestore) {
  const int W = 300, H = 260;
  auto tex = std::make_shared<Texture2D>(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) tex->setPixel(x, y, {x / float(W), y / float(H), 0.5f, (x + y) % 7 ? 1.0f : 0.5f});
  auto* oe = picture("shown", {0, 0, 0}, tex);
  auto* sr = oe->gameObject()->getComponent<engine::SpriteRenderer>();
  eng->render();
  const engine::Sprite* sprite = sr->sprite().get();
  const Texture2D* copy = sprite->cachedResample();
  ASSERT_NE(copy, nullptr) << "the picture is shown at another size than its own";
  ASSERT_NE(copy->width(), W);
  auto matchesWholeResample = [&](const std::string& when) {
    const Texture2D* now = sr->sprite()->cachedResample();
    ASSERT_NE(now, nullptr) << when;
    Texture2D whole(now->width(), now->height());
    engine::resampleArea(*oe->m_Texture, {0, 0, W, H}, whole);
    EXPECT_TRUE(pixelsOf(*now) == pixelsOf(whole)) << when << ": " << firstDiff(pixelsOf(*now), pixelsOf(whole), now->width());
  };
  const std::vector<std::vector<Vec2>> strokes = {
      {{-20, 30}, {40, 60}, {110, 50}, {170, 90}},                  // in from the left edge
      {{250, 240}, {290, 255}, {320, 262}, {330, 200}},             // out past the top-right corner
      {{150, 5}, {150, -15}, {60, -10}},                            // along the bottom edge
  };
  for (size_t k = 0; k < strokes.size(); ++k) {
    oe->UpdateLastPos(worldOf(oe, strokes[k][0]));
    for (size_t i = 1; i < strokes[k].size(); ++i) {
      oe->UpdateTexture(worldOf(oe, strokes[k][i]), 24);
      eng->render();
      matchesWholeResample("stroke " + std::to_string(k) + " step " + std::to_string(i));
    }
  }
  oe->BackDefault();
  eng->render();
  EXPECT_EQ(sr->sprite().get(), sprite) << "the restore keeps the sprite";
  EXPECT_EQ(sr->sprite()->cachedResample(), copy) << "and its shown copy, brought up to date where it was erased";
  matchesWholeResample("after the restore");
  EXPECT_TRUE(pixelsOf(*oe->m_Texture) == oe->m_ColorDefault);
}

TEST_F(EraserTest, FaintPixelsAreErasedAndCountedButNotPartOfTheTotal) {
  // 16 opaque pixels, the rest at alpha 20/255 (above 0.05, below 0.1) and one column at 12/255.
  auto tex = solid(32, 32, {1, 1, 1, 20 / 255.0f});
  for (int i = 0; i < 16; ++i) tex->setPixel(i, 16, {1, 0, 0, 1});
  for (int y = 0; y < 32; ++y) tex->setPixel(20, y, {1, 1, 1, 12 / 255.0f});
  auto* oe = picture("faint", {0, 0, 0}, tex, true, 1.0f);
  ASSERT_FLOAT_EQ(oe->_totalPixel, 16);
  oe->UpdateLastPos(centreOf(oe, 0, 16));
  oe->UpdateTexture(centreOf(oe, 31, 16), 40);  // covers everything
  EXPECT_FLOAT_EQ(oe->_countPixel, 32 * 32 - 32);
  EXPECT_EQ(oe->m_Texture->getPixel(20, 3), tex->getPixel(20, 3)) << "alpha 12/255 is not erased";
  EXPECT_GT(oe->_countPixel / oe->_totalPixel, 1) << "the measure can exceed 1";
  EXPECT_TRUE(oe->Checkdone());
}

// ================================ restore and tests ================================

TEST_F(EraserTest, BackDefaultRestoresThePictureButNotTheCounters) {
  auto tex = solid(64, 64);
  auto* oe = picture("pic", {0, 0, 0}, tex);
  const std::vector<std::uint32_t> source = pixelsOf(*tex);
  std::uint64_t rev = oe->m_Texture->revision();

  oe->BackDefault();
  EXPECT_EQ(oe->m_Texture->revision(), rev) << "an untouched picture is left alone";

  oe->UpdateLastPos(centreOf(oe, 5, 5));
  oe->UpdateTexture(centreOf(oe, 50, 40), 6);
  oe->UpdateTexture(centreOf(oe, 10, 60), 6);
  float counted = oe->_countPixel;
  ASSERT_GT(counted, 0);
  EXPECT_EQ(pixelsOf(*tex), source) << "the shared picture is never written";
  std::vector<std::uint32_t> erased = pixelsOf(*oe->m_Texture);

  rev = oe->m_Texture->revision();
  oe->BackDefault();
  EXPECT_FALSE(oe->isErased);
  EXPECT_EQ(pixelsOf(*oe->m_Texture), source);
  EXPECT_FLOAT_EQ(oe->_countPixel, counted);
  IntRect uploaded, changed = diffBox(erased, source, 64, 64);
  ASSERT_TRUE(oe->m_Texture->changedSince(rev, uploaded));
  EXPECT_EQ(uploaded, changed) << "the restore uploads every pixel the strokes changed";
  EXPECT_EQ(oe->spriteRend->sprite()->texture(), oe->m_Texture);

  // Erasing again after a restore starts from the whole picture.
  oe->UpdateLastPos(centreOf(oe, 5, 5));
  oe->UpdateTexture(centreOf(oe, 50, 40), 6);
  EXPECT_FLOAT_EQ(oe->_countPixel, counted + float(erasedCount(oe)));
}

TEST_F(EraserTest, CheckdoneJudgesOnlyWhatWasErasedSinceTheLastTest) {
  struct Case {
    const char* name;
    bool accept;
    float total, erased, ratio;
    bool pass;
  };
  const Case cases[] = {
      {"accept: exactly the ratio passes", true, 100, 50, 0.5f, true},
      {"accept: below the ratio fails", true, 100, 49, 0.5f, false},
      {"accept: a measure above 1", true, 100, 150, 1.2f, true},
      {"accept: nothing visible, nothing erased", true, 0, 0, 0.1f, false},
      {"accept: nothing visible, something faint erased", true, 0, 3, 0.9f, true},
      {"accept: ratio zero passes untouched", true, 100, 0, 0, true},
      {"spare: below the ratio passes", false, 100, 9, 0.1f, true},
      {"spare: at the ratio fails", false, 100, 10, 0.1f, false},
      {"spare: nothing visible always passes", false, 0, 5, 0.1f, true},
      {"spare: ratio zero fails even untouched", false, 100, 0, 0, false},
  };
  auto* oe = picture("pic", {0, 0, 0}, solid(8, 8));
  for (const Case& c : cases) {
    oe->_isAccept = c.accept;
    oe->_totalPixel = c.total;
    oe->_ratio = c.ratio;
    oe->_countPixel = c.accept ? c.erased : 7;
    oe->_countPixelFail = c.accept ? 7 : c.erased;
    EXPECT_EQ(oe->Checkdone(), c.pass) << c.name;
    EXPECT_FLOAT_EQ(c.accept ? oe->_countPixel : oe->_countPixelFail, 0) << c.name << ": the counter it read is zeroed";
    EXPECT_FLOAT_EQ(c.accept ? oe->_countPixelFail : oe->_countPixel, 7) << c.name << ": the other one stays";
  }
}

// ================================ the eraser ================================

TEST_F(EraserTest, PressStartsAStrokeOnlyWhilePlayingADeleteLevel) {
  struct Case { GameMode mode; GameState state; bool starts; };
  const Case cases[] = {
      {GameMode::Delete, GameState::Playing, true},
      {GameMode::Delete, GameState::Success, false},
      {GameMode::Delete, GameState::Win, false},
      {GameMode::Draw, GameState::Playing, false},
  };
  EXPECT_FALSE(eraserSprite->enabled()) << "hidden until a stroke";
  for (const Case& c : cases) {
    gpm->gameMode = c.mode;
    gpm->gameState = c.state;
    eraser->transform().setPosition({-3, -3, 0});
    press({1.25f, 2.5f});
    EXPECT_EQ(eraser->isMouseDown, c.starts);
    EXPECT_EQ(eraserSprite->enabled(), c.starts);
    Vec3 at = eraser->transform().position();
    if (c.starts) {
      EXPECT_NEAR(at.x, 1.25f, 1e-4f);
      EXPECT_NEAR(at.y, 2.5f, 1e-4f);
    } else {
      EXPECT_EQ(at, Vec3(-3, -3, 0));
    }
    release();
    EXPECT_FALSE(eraser->isMouseDown);
    EXPECT_FALSE(eraserSprite->enabled());
  }
}

TEST_F(EraserTest, EraserFollowsTheFingerWithSmoothingAndOffset) {
  eraser->smoothMouse = 0.25f;
  eraser->offset = {0, 1};
  press({0, 0});  // the press places the eraser without the offset; the step of that frame moves it
  EXPECT_NEAR(eraser->cachePos.y, 0.25f, 1e-5f);
  fingerTo({4, 0});
  EXPECT_NEAR(eraser->vector.x, 1.0f, 1e-4f);            // a quarter of the way to x = 4
  EXPECT_NEAR(eraser->vector.y, 0.25f + 0.1875f, 1e-4f);  // and on toward y = 1
  EXPECT_NEAR(eraser->transform().position().x, 1.0f, 1e-4f);
  release();
}

TEST_F(EraserTest, PressStopsARunningHintAndTheTutorialHint) {
  auto* oe = picture("pic", {0, 0, 0}, solid(16, 16));
  auto* anim = oe->gameObject()->addComponent<engine::Animator>();
  auto* hint = oe->gameObject()->addComponent<game::HintObject>();
  frames(1);
  hint->CallHint();
  oe->spriteRend->setColor({1, 0.5f, 0.5f, 0.6f});
  gpm->isShowHint = true;
  press({3, 3});
  EXPECT_FALSE(anim->enabled());
  EXPECT_EQ(oe->spriteRend->color(), Color::white());
  EXPECT_FALSE(gpm->isShowHint);
  release();
}

TEST_F(EraserTest, EnteringAPictureSelectsThenRecordsThenErases) {
  auto* oe = picture("pic", {0, 0, 0}, solid(64, 64));
  press(centreOf(oe, -40, 32));  // well outside the hit rectangle
  EXPECT_FALSE(eraser->curObjectEraser);

  fingerTo(centreOf(oe, 20, 32));
  EXPECT_EQ(eraser->curObjectEraser.get(), oe) << "frame 1 selects";
  EXPECT_FALSE(oe->isFirstLastPos);
  EXPECT_EQ(erasedCount(oe), 0);

  fingerTo(centreOf(oe, 24, 32));
  EXPECT_TRUE(oe->isFirstLastPos) << "frame 2 records the start point";
  EXPECT_EQ(oe->lastPos, (PixelPoint{24, 32}));
  EXPECT_EQ(erasedCount(oe), 0);

  fingerTo(centreOf(oe, 28, 32));
  EXPECT_GT(erasedCount(oe), 0) << "frame 3 erases";
  EXPECT_EQ(oe->m_Texture->getPixel(26, 32), Color::clear());
  EXPECT_NE(oe->m_Texture->getPixel(19, 32), Color::clear()) << "the stroke begins at the recorded point";

  release();
  EXPECT_EQ(pixelsOf(*oe->m_Texture), oe->m_ColorDefault) << "the release restores the picture";
  EXPECT_FALSE(oe->isFirstLastPos);
}

TEST_F(EraserTest, AFlickErasesOnlyFromItsThirdFrameOnThePicture) {
  auto* oe = picture("pic", {0, 0, 0}, solid(64, 64));
  // One frame inside: that frame selects, the next (already outside) only records, then it leaves.
  press(centreOf(oe, -60, 32));
  fingerTo(centreOf(oe, 30, 32));
  fingerTo(centreOf(oe, 130, 32));
  fingerTo(centreOf(oe, 200, 32));
  EXPECT_FLOAT_EQ(oe->_countPixel, 0);
  EXPECT_EQ(erasedCount(oe), 0);
  release();

  // Two frames inside: the third frame's step erases from the recorded point toward wherever the
  // finger is by then, even outside the picture.
  press(centreOf(oe, -60, 32));
  fingerTo(centreOf(oe, 10, 32));   // selects
  fingerTo(centreOf(oe, 40, 32));   // records
  fingerTo(centreOf(oe, 130, 32));  // erases 40 → 130, clamped to the picture, and leaves
  EXPECT_FALSE(eraser->curObjectEraser);
  EXPECT_NE(oe->m_Texture->getPixel(30, 32), Color::clear());
  EXPECT_EQ(oe->m_Texture->getPixel(50, 32), Color::clear());
  EXPECT_EQ(oe->m_Texture->getPixel(63, 32), Color::clear());
  release();
}

TEST_F(EraserTest, OverlappingPicturesOnlyTheFirstRegisteredIsErased) {
  auto* first = picture("first", {0, 0, 0}, solid(64, 64));
  auto* second = picture("second", {0.1f, 0, 0}, solid(64, 64));
  press(centreOf(first, 20, 30));
  for (int x = 22; x <= 40; x += 2) fingerTo(centreOf(first, x, 30));
  EXPECT_GT(first->_countPixel, 0);
  EXPECT_FLOAT_EQ(second->_countPixel, 0);
  EXPECT_EQ(erasedCount(second), 0);
  release();
}

TEST_F(EraserTest, LeavingAndReenteringStartsANewSegment) {
  // In at the left, out to the left, around below the picture, back in from the right: the exit
  // point and the re-entry point are not joined, so the row between them stays whole.
  eraser->erSize = 2;
  auto* oe = picture("pic", {0, 0, 0}, solid(64, 64));
  press(centreOf(oe, 5, 32));                                         // selects
  for (int x = 1; x >= -31; x -= 8) fingerTo(centreOf(oe, x, 32));  // records, erases, leaves
  EXPECT_FALSE(eraser->curObjectEraser);
  EXPECT_EQ(oe->m_Texture->getPixel(1, 32), Color::clear());
  for (Vec2 px : {Vec2{-31, -40}, Vec2{40, -40}, Vec2{100, -40}, Vec2{100, 32}}) fingerTo(centreOf(oe, int(px.x), int(px.y)));
  EXPECT_FALSE(eraser->curObjectEraser);
  for (int x = 86; x >= 62; x -= 8) fingerTo(centreOf(oe, x, 32));  // selects, records, erases twice
  EXPECT_EQ(eraser->curObjectEraser.get(), oe);
  EXPECT_EQ(oe->m_Texture->getPixel(61, 32), Color::clear());
  for (int x = 8; x < 58; ++x) EXPECT_NE(oe->m_Texture->getPixel(x, 32), Color::clear()) << x;
  release();
}

TEST_F(EraserTest, EachStrokeIsJudgedOnItsOwn) {
  eraser->erSize = 6;
  auto* target = picture("target", {0, 0, 0}, solid(64, 64), true, 0.3f);
  auto* keep = picture("keep", {0, 1.5f, 0}, solid(64, 64), false, 0.05f);
  // A horizontal band of 13 rows across the target: about 20 % of it.
  auto band = [&](int y) {
    press(centreOf(target, -10, y));
    for (int x = -6; x <= 74; x += 4) fingerTo(centreOf(target, x, y));
  };
  band(16);
  float first = target->_countPixel / target->_totalPixel;
  release();
  EXPECT_GT(first, 0.1f);
  EXPECT_LT(first, 0.3f);
  EXPECT_FALSE(eraser->CheckWin());
  band(48);  // another 20 % elsewhere: the first band is back, its count is gone
  release();
  EXPECT_FALSE(eraser->CheckWin()) << "two strokes below the ratio never add up";

  // One stroke with three bands passes; the spare picture was not touched.
  press(centreOf(target, -10, 10));
  for (int y : {10, 32, 54}) {
    for (int x = -6; x <= 74; x += 4) fingerTo(centreOf(target, x, y));
    fingerTo(centreOf(target, 74, y + 11));
  }
  release();
  EXPECT_FLOAT_EQ(keep->_countPixelFail, 0);
  EXPECT_TRUE(eraser->CheckWin());
  EXPECT_FLOAT_EQ(target->_countPixel, 0);

  // The same on both pictures fails: the spare one lost more than its ratio.
  press(centreOf(target, -10, 10));
  for (int y : {10, 32, 54}) {
    for (int x = -6; x <= 74; x += 4) fingerTo(centreOf(target, x, y));
    fingerTo(centreOf(target, 74, y + 11));
  }
  for (int x = 74; x >= -6; x -= 4) fingerTo(centreOf(keep, x, 32));
  release();
  EXPECT_GT(keep->_countPixelFail / keep->_totalPixel, 0.05f);
  EXPECT_FALSE(eraser->CheckWin());
  EXPECT_EQ(pixelsOf(*keep->m_Texture), keep->m_ColorDefault);
}

TEST_F(EraserTest, AJudgeBeforeTheEraserSeesTheWholeStroke) {
  GameObject* judgeObject = world().createObject("Level");
  judgeObject->setSiblingIndex(0);
  auto* judge = judgeObject->addComponent<ReleaseJudge>();
  auto* oe = picture("pic", {0, 0, 0}, solid(64, 64), true, 0.02f);
  eraser->smoothMouse = 0.5f;  // the eraser still moves after the finger stops
  press(centreOf(oe, 10, 32));     // selects at x = 10
  fingerTo(centreOf(oe, 30, 32));  // records at x = 20
  ASSERT_EQ(erasedCount(oe), 0);
  release();                       // erases 20 → 25: the stroke's only erasing step

  ASSERT_EQ(judge->verdicts.size(), 1u);
  EXPECT_TRUE(judge->verdicts[0]) << "the release frame's step counts for this stroke";
  EXPECT_FLOAT_EQ(oe->_countPixel, 0) << "and nothing is left over for the next one";
  EXPECT_FALSE(eraser->isMouseDown);
  EXPECT_EQ(pixelsOf(*oe->m_Texture), oe->m_ColorDefault);
}

TEST_F(EraserTest, StrokeThatMissesEveryPictureStillRestoresAndTests) {
  auto* target = picture("target", {0, 0, 0}, solid(32, 32), true, 0.2f);
  auto* keep = picture("keep", {2, 0, 0}, solid(32, 32), false, 0.2f);
  press({-4, 4});
  fingerTo({-4, 5});
  release();
  EXPECT_FALSE(target->isErased);
  EXPECT_FALSE(keep->isErased);
  EXPECT_FALSE(eraser->CheckWin()) << "the accept picture with a positive ratio fails";
}

TEST_F(EraserTest, CheckWinNeedsLivePictures) {
  EXPECT_FALSE(eraser->CheckWin()) << "no pictures";
  auto* gone = picture("gone", {0, 0, 0}, solid(16, 16), true, 0.5f);
  auto* keep = picture("keep", {2, 0, 0}, solid(16, 16), false, 0.5f);
  EXPECT_FALSE(eraser->CheckWin()) << "the accept picture was not erased";
  // The accept picture's level is gone without a win: only the live pictures are judged.
  world().destroy(gone->gameObject());
  frames(1);
  EXPECT_TRUE(eraser->CheckWin());
  world().destroy(keep->gameObject());
  frames(1);
  EXPECT_FALSE(eraser->CheckWin()) << "every picture gone";

  picture("next", {0, 0, 0}, solid(16, 16), false, 0.5f);
  EXPECT_TRUE(eraser->CheckWin());
  eraser->ResetEraser();
  EXPECT_TRUE(eraser->objectErasers.empty());
  EXPECT_FALSE(eraser->CheckWin()) << "after a solved level, until the next pictures register";
}

TEST_F(EraserTest, SpawningALevelClearsTheSelection) {
  auto* oe = picture("pic", {0, 0, 0}, solid(32, 32));
  press({0, 0});
  ASSERT_EQ(eraser->curObjectEraser.get(), oe);
  eraser->OnSpawnLevel();
  EXPECT_FALSE(eraser->curObjectEraser);
  EXPECT_FALSE(eraser->checkCollisionTexture);
  release();
}

TEST_F(EraserTest, HidingTheEraserMidStrokeEndsTheStroke) {
  auto* oe = picture("pic", {0, 0, 0}, solid(64, 64));
  press(centreOf(oe, 10, 30));
  for (int x = 14; x <= 30; x += 4) fingerTo(centreOf(oe, x, 30));
  ASSERT_GT(erasedCount(oe), 0);
  eraser->gameObject()->setActive(false);
  EXPECT_FALSE(eraser->isMouseDown);
  EXPECT_EQ(pixelsOf(*oe->m_Texture), oe->m_ColorDefault);
  eraser->gameObject()->setActive(true);
  fingerTo(centreOf(oe, 40, 30));
  EXPECT_EQ(erasedCount(oe), 0) << "no stroke goes on without a new press";
  release();
}

}  // namespace
