// Every wrong move gets an answer: a wrong line leaves a fading red after-image, a wrong erase shows
// its picture coming back, a wrong drop wobbles the item; each says "nope" unless sound is muted.
// Winning moves, taps and the tutorial levels' ignored taps stay silent.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/pointer_script.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/constant.h"
#include "game/levels/draw_line.h"
#include "game/levels/level1_tutorial.h"
#include "game/levels/level2_tutorial.h"
#include "game/levels/level_manager.h"
#include "game/levels/wrong_move.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

namespace {

class WrongMoveTest : public GameTest {
 protected:
  void bootAt(int level, bool muted = false) {
    boot([&] {
      prefs().setInt(Constant::CURRENTLEVEL, level);
      prefs().setInt(Constant::SoundMute, muted ? 1 : 0);
    });
  }
  // The template's own pointer script ("solution" or "mistake"), played up to the frame of its
  // last release (a closing wait is left out, so the test sees the answer as it begins).
  void play(int level, const std::string& which) {
    std::ifstream in(std::string(PI_SOURCE_CONTENT_DIR) + "/Levels/Level" + std::to_string(level) + ".json");
    auto doc = nlohmann::json::parse(in);
    std::string script = doc.value(which, "");
    script = script.substr(0, script.rfind("release") + 7);
    auto parsed = engine::parsePointerScript(script);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    engine::ScriptPlayer player(parsed.commands);
    eng->setFrameHook([&] { player.tick(*eng); });
    for (int i = 0; i < 50 * 60 && !player.finished(); ++i) frames(1);
    eng->setFrameHook({});
    ASSERT_TRUE(player.finished());
  }
  void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f)); }
  engine::Vec2 screen(engine::Vec2 w) { return engine::Camera::main()->worldToScreen({w.x, w.y, 0}); }
  WrongMove* wm() { return WrongMove::Instance(); }
  bool nopeSounding() { return wm()->nopeSound && wm()->nopeSound->isPlaying(); }
  engine::SpriteRenderer* picture(const std::string& name) {
    engine::GameObject* o = world().find(name);
    return o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
  }
};

}  // namespace

TEST_F(WrongMoveTest, AFailedLineFadesOutInRedWhileTheDrawnLineHidesAtOnce) {
  bootAt(1);
  ASSERT_TRUE(wm()->afterImage);
  play(1, "mistake");
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
  EXPECT_EQ(wm()->answered, 1);
  EXPECT_TRUE(nopeSounding());
  EXPECT_FALSE(DrawLine::Instance()->currentLine->activeSelf()) << "the drawer's own line hides at the release";
  engine::LineRenderer* ghost = wm()->afterImage.get();
  ASSERT_TRUE(ghost->gameObject()->activeSelf());
  ASSERT_GT(ghost->positionCount(), 5);
  // It traces the stroke just drawn: the mistake starts at the left mouth corner.
  EXPECT_NEAR(ghost->positions.front().x, -1.2f, 0.3f);
  EXPECT_GT(ghost->color.r, 0.9f);
  EXPECT_LT(ghost->color.g, 0.5f);
  float alpha = ghost->color.a;
  seconds(0.35f);
  EXPECT_LT(ghost->color.a, alpha * 0.7f);
  seconds(0.5f);
  EXPECT_FALSE(ghost->gameObject()->activeSelf());

  // The next try is judged afresh and answered again.
  play(1, "mistake");
  EXPECT_EQ(wm()->answered, 2);
}

TEST_F(WrongMoveTest, WinsAndTapsGetNoNope) {
  struct Case { int level; const char* why; };
  for (Case c : {Case{1, "Draw"}, Case{6, "Delete"}, Case{3, "Drag"}}) {
    SCOPED_TRACE(c.why);
    restart();
    bootAt(c.level);
    // A tap on the picture (a press released where it began) is not a try.
    eng->input().injectPress(screen({0.3f, 0.2f}));
    frames(1);
    eng->input().injectRelease();
    frames(2);
    EXPECT_EQ(wm()->answered, 0);
    play(c.level, "solution");
    seconds(0.5f);
    EXPECT_NE(gpm()->gameState, GameState::Playing);
    EXPECT_EQ(wm()->answered, 0);
    EXPECT_FALSE(wm()->afterImage->gameObject()->activeSelf());
  }
}

TEST_F(WrongMoveTest, AMutedGameShowsTheAnswerWithoutTheSound) {
  bootAt(1, true);
  play(1, "mistake");
  EXPECT_EQ(wm()->answered, 1);
  EXPECT_TRUE(wm()->afterImage->gameObject()->activeSelf());
  EXPECT_FALSE(nopeSounding());
}

TEST_F(WrongMoveTest, AWrongEraseShowsThePictureComingBackAndSaysNope) {
  bootAt(6);
  engine::SpriteRenderer* cat = picture("cat");
  ASSERT_NE(cat, nullptr);
  engine::Color own = cat->color();
  play(6, "mistake");  // rubs the cat
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
  EXPECT_EQ(wm()->answered, 1);
  EXPECT_TRUE(nopeSounding());
  // The cat is whole again and flashes red, then settles to its own colours.
  EXPECT_LT(cat->color().g, 0.6f);
  seconds(0.2f);
  EXPECT_GT(cat->color().g, 0.45f);
  EXPECT_LT(cat->color().g, own.g);
  seconds(0.4f);
  EXPECT_EQ(cat->color(), own);
  // The door, untouched by that stroke, never flashed.
  if (engine::SpriteRenderer* door = picture("door")) {
    EXPECT_EQ(door->color(), engine::Color::white());
  }
}

TEST_F(WrongMoveTest, AWrongDropWobblesTheItemWhereItLiesAndSaysNope) {
  bootAt(3);
  LevelManager* lm = LevelManager::Instance();
  ASSERT_TRUE(lm->itemDrag);
  engine::Vec3 before = lm->itemDrag->transform().position();
  play(3, "mistake");  // the sun dropped on the snowman
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
  EXPECT_EQ(wm()->answered, 1);
  EXPECT_TRUE(nopeSounding());
  engine::Vec3 dropped = lm->itemDrag->transform().position();
  EXPECT_GT(engine::Vec2::distance(dropped.xy(), before.xy()), 1.0f) << "it stays where it was let go";
  seconds(0.1f);
  EXPECT_NE(lm->itemDrag->transform().rotation(), 0.0f) << "it wobbles";
  EXPECT_FALSE(wm()->afterImage->gameObject()->activeSelf());
}

TEST_F(WrongMoveTest, TheChoosingTutorialIgnoresWrongTapsSilently) {
  bootAt(9);
  Level1_Tutorial* t = Level1_Tutorial::Instance();
  ASSERT_GE(t->buttons.size(), 2u);
  for (int b : {0, 1}) {
    eng->input().injectPress(engine::Camera::main()->worldToScreen(t->buttons[b]->transform().position()));
    frames(1);
    eng->input().injectRelease();
    frames(1);
    seconds(3.1f);
  }
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
  EXPECT_EQ(wm()->answered, 0);
}

// An ordered-taps level that asks for it answers a tap out of turn: the tapped animal shakes its
// head and flashes, the "nope" sounds, and the tap is still ignored. Taps on one already done, and
// the scripted tutorial level's wrong taps, stay silent.
TEST_F(WrongMoveTest, AnOrderedTapOutOfTurnShakesTheTappedOneAndIsStillIgnored) {
  auto tap = [&](const char* name) {
    engine::GameObject* o = world().find(name);
    ASSERT_NE(o, nullptr) << name;
    eng->input().injectPress(screen(o->transform().position().xy()));
    frames(1);
    eng->input().injectRelease();
    frames(1);
  };
  bootAt(46);
  seconds(2.5f);
  Level2_Tutorial* t = Level2_Tutorial::Instance();
  ASSERT_TRUE(t->answerWrongTaps);
  engine::GameObject* bear = world().find("bear");
  const engine::Color own = picture("bear")->color();
  tap("bear");
  EXPECT_EQ(t->number, 1) << "the bear's turn is last: the tap is ignored";
  EXPECT_EQ(wm()->answered, 1);
  EXPECT_TRUE(nopeSounding());
  EXPECT_NE(picture("bear")->color(), own) << "the bear flashes";
  float swing = 0;
  for (int i = 0; i < 10; ++i) {
    frames(1);
    swing = std::max(swing, std::abs(bear->transform().localRotation()));
  }
  EXPECT_GT(swing, 3.0f) << "the bear shakes its head";
  tap("bear");  // again, mid-shake: one more answer, no stacked shake
  EXPECT_EQ(wm()->answered, 2);
  seconds(1.0f);
  EXPECT_FLOAT_EQ(bear->transform().localRotation(), 0.0f);
  EXPECT_EQ(picture("bear")->color(), own);

  tap("mouse");  // its turn: fed, no answer
  EXPECT_EQ(t->number, 2);
  tap("mouse");  // done already: ignored, silent
  EXPECT_EQ(wm()->answered, 2);
  EXPECT_EQ(t->number, 2);

  // The scripted tutorial level keeps its silent rule.
  restart();
  bootAt(16);
  seconds(2.5f);
  Level2_Tutorial* tut = Level2_Tutorial::Instance();
  ASSERT_FALSE(tut->answerWrongTaps);
  ASSERT_GE(tut->targets.size(), 4u);
  const int before = wm()->answered;
  eng->input().injectPress(screen(tut->targets[3]->transform().position().xy()));
  frames(1);
  eng->input().injectRelease();
  frames(2);
  EXPECT_EQ(tut->number, 1);
  EXPECT_EQ(wm()->answered, before);
}
