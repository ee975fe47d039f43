// The two scripted tutorial levels, played through the real game with injected pointer presses.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/core/constant.h"
#include "game/levels/hint_object.h"
#include "game/levels/level1_tutorial.h"
#include "game/levels/level2_tutorial.h"
#include "game/levels/level_manager.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

namespace {

// Shared setup for both tutorial levels: boot the real game at a stored level number, feed it
// pointer commands, step frames, then read the result from the level component, the animators and
// the stored progress.
class TutorialLevelsTest : public GameTest {
 protected:
  // True once the play scene is up with the level's tutorial component.
  bool bootAt(int level) {
    boot([&] { prefs().setInt(Constant::CURRENTLEVEL, level); });
    // A fatal assertion inside boot only returns from boot, so its failure has to be caught here
    // before the level is looked up.
    if (HasFatalFailure()) return false;
    // Any number but 9 is taken to mean the candle level, so a new level needs its own branch.
    return level == 9 ? Level1_Tutorial::m_Instance || world().findObjectOfType<Level1_Tutorial>()
                      : Level2_Tutorial::m_Instance || world().findObjectOfType<Level2_Tutorial>();
  }
  // A tap (press, then release a frame later) at the centre of a template object.
  void tap(const engine::Ref<engine::GameObject>& target) {
    // A failed assertion leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(target);
    auto screen = engine::Camera::main()->worldToScreen(target->transform().position());
    // Press and release each get a frame of their own, so one tap costs two frames, 0.04 s, which
    // counts towards the delays measured below.
    eng->input().injectPress(screen);
    frames(1);
    eng->input().injectRelease();
    frames(1);
  }
  // Converts time to frames of 0.02 s. Adding 0.5 rounds to the nearest frame, so a quotient just
  // under a whole number loses none: 3.1 s gives 155 frames.
  void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f)); }
  // Winning level 9 has to store a maximum of at least 10. A missing key reads as 1, which counts
  // as not won.
  bool won(int level) { return prefs().getInt(Constant::MAXLEVEL, 1) > level; }
  std::string boyState() { return Level1_Tutorial::Instance()->anim_boy->currentState(); }
  std::string girlState() { return Level1_Tutorial::Instance()->anim_girl->currentState(); }
};

}  // namespace

TEST_F(TutorialLevelsTest, OnlyTheScissorsEndTheChoosingGameASecondLater) {
  ASSERT_TRUE(bootAt(9));
  Level1_Tutorial* t = Level1_Tutorial::Instance();
  ASSERT_EQ(t->buttons.size(), 3u);
  ASSERT_EQ(t->turn, 3);  // the template's answer set: she always wins the round
  // Rock and paper play their round and change nothing else, however long the player waits.
  tap(t->buttons[0]);
  EXPECT_EQ(boyState(), "bua");
  EXPECT_EQ(girlState(), "anim_girl_bao_3");
  // Outlasts the three-second block that follows a choice; a shorter wait would have the next tap
  // ignored.
  seconds(3.1f);
  tap(t->buttons[1]);
  EXPECT_EQ(boyState(), "bao");
  EXPECT_EQ(girlState(), "anim_girl_keo_3");
  seconds(3.1f);
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
  EXPECT_TRUE(active(t->boy_jean));
  EXPECT_FALSE(won(9));

  // Read after the two losing taps, so the later check counts only what the scissors and the win
  // add.
  int vibrations = eng->platform().vibrationCount();
  tap(t->buttons[2]);
  EXPECT_EQ(boyState(), "keo");
  EXPECT_EQ(girlState(), "anim_girl_bua_3");
  // With the tap's two frames this is at most 0.94 s after the choice; the next 0.2 s brings it to
  // about 1.14 s, past the one-second delay.
  seconds(0.9f);
  EXPECT_EQ(gpm()->gameState, GameState::Playing) << "the win waits a second after the choice";
  EXPECT_TRUE(active(t->boy_jean));
  seconds(0.2f);
  EXPECT_FALSE(active(t->boy_jean));
  EXPECT_EQ(gpm()->gameState, GameState::Win);
  EXPECT_EQ(eng->platform().vibrationCount(), vibrations + 1);
  EXPECT_TRUE(won(9));
  EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL, 0), 10);
}

TEST_F(TutorialLevelsTest, AChoiceBlocksFurtherChoicesForThreeSeconds) {
  ASSERT_TRUE(bootAt(9));
  Level1_Tutorial* t = Level1_Tutorial::Instance();
  tap(t->buttons[0]);
  seconds(1.0f);
  tap(t->buttons[2]);  // within 3 s: ignored, no win scheduled
  EXPECT_EQ(boyState(), "bua");
  // Long enough for the first choice's block to run out and for a win wrongly scheduled by the
  // second tap to have shown itself.
  seconds(3.0f);
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
  EXPECT_FALSE(t->checkClick);

  // Scissors twice within 3 s: "HideBoy" runs once, so win handling runs once.
  tap(t->buttons[2]);
  seconds(0.5f);
  // Calls the choice directly, about half a second after the tap.
  t->Turn(3);
  EXPECT_TRUE(t->isInvoking("HideBoy"));
  // About 1.14 s after the first scissors but only 0.6 s after the second, so a call restarted or
  // added by the second would still be pending at the next check.
  seconds(0.6f);
  EXPECT_FALSE(t->isInvoking("HideBoy"));
  EXPECT_EQ(gpm()->gameState, GameState::Win);
}

TEST_F(TutorialLevelsTest, AnswersFollowTheAnswerSetAndOnlyScissorsSchedulesTheWin) {
  ASSERT_TRUE(bootAt(9));
  Level1_Tutorial* t = Level1_Tutorial::Instance();
  // Buttons count from 1 here, so button 3 is the scissors, `buttons[2]` in the tap tests.
  struct Case { int turn, button; const char* boy; const char* girl; bool wins; };
  const Case cases[] = {
      {1, 1, "bua", "anim_girl_keo", false},   {1, 2, "bao", "anim_girl_bua", false},
      {1, 3, "keo", "anim_girl_bao", true},    {2, 1, "bua", "anim_girl_keo_2", false},
      {2, 2, "bao", "anim_girl_bua_2", false}, {2, 3, "keo", "anim_girl_bao_2", true},
      {3, 1, "bua", "anim_girl_bao_3", false}, {3, 2, "bao", "anim_girl_keo_3", false},
      {3, 3, "keo", "anim_girl_bua_3", true},  {7, 3, "keo", "idle", true},  // no answer set
      {1, 9, "idle", "idle", false},           // no such button: nothing plays, still blocks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "turn " << c.turn << ", button " << c.button);
    // Both animators start from "idle", so a case that plays nothing can't pass or fail on the
    // previous case's animation.
    t->anim_boy->play("idle");
    t->anim_girl->play("idle");
    t->turn = c.turn;
    t->Turn(c.button);
    EXPECT_EQ(boyState(), c.boy);
    EXPECT_EQ(girlState(), c.girl);
    EXPECT_EQ(t->isInvoking("HideBoy"), c.wins);
    EXPECT_TRUE(t->checkClick);
    // No frame runs inside the loop, so the pending win is dropped before it can fire, and the
    // block is lifted by hand for the next case.
    t->cancelInvoke();
    t->RemoveClick();
  }
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
}

TEST_F(TutorialLevelsTest, ChoicesAreIgnoredOnceTheLevelIsWon) {
  ASSERT_TRUE(bootAt(9));
  Level1_Tutorial* t = Level1_Tutorial::Instance();
  tap(t->buttons[2]);
  // Both waits must be over, or the block alone would explain why the second tap is ignored.
  seconds(3.5f);  // won, and the 3 s block is over
  ASSERT_EQ(gpm()->gameState, GameState::Win);
  tap(t->buttons[2]);
  EXPECT_FALSE(t->isInvoking("HideBoy")) << "a second scissors would run win handling again";
}

TEST_F(TutorialLevelsTest, CandlesLightOnlyInOrderAndTheFourthWinsTwoSecondsLater) {
  ASSERT_TRUE(bootAt(16));
  Level2_Tutorial* t = Level2_Tutorial::Instance();
  // `number` is the id of the next candle to light, counted from 1, so `targets[0]` is accepted at
  // 1 and the value reaches 5 after the fourth.
  ASSERT_EQ(t->targets.size(), 4u);
  auto state = [&] { return t->anim->currentState(); };
  EXPECT_EQ(state(), "1");
  int vibrations = eng->platform().vibrationCount();
  // Out of order: nothing, not even a vibration.
  tap(t->targets[1]);
  tap(t->targets[3]);
  EXPECT_EQ(t->number, 1);
  EXPECT_EQ(state(), "1");
  EXPECT_EQ(eng->platform().vibrationCount(), vibrations);
  // 1 then 2 advance two steps; repeating 2 does nothing.
  tap(t->targets[0]);
  tap(t->targets[1]);
  tap(t->targets[1]);
  EXPECT_EQ(t->number, 3);
  EXPECT_EQ(state(), "3");
  // Four taps reached a candle's turn or repeated one, but only the two accepted ones since the
  // baseline vibrate.
  EXPECT_EQ(eng->platform().vibrationCount(), vibrations + 2);
  tap(t->targets[2]);
  tap(t->targets[3]);
  EXPECT_EQ(state(), "5");
  EXPECT_EQ(t->number, 5);
  // About 1.94 s after the last candle; the ignored tap and the 0.2 s below carry it past two
  // seconds.
  seconds(1.9f);
  EXPECT_EQ(gpm()->gameState, GameState::Playing) << "the state stays Playing until the win call";
  tap(t->targets[3]);  // ignored: number is 5
  EXPECT_EQ(t->number, 5);
  seconds(0.2f);
  EXPECT_EQ(gpm()->gameState, GameState::Win);
  EXPECT_TRUE(won(16));
  EXPECT_EQ(eng->platform().vibrationCount(), vibrations + 4) << "no success vibration beyond the taps'";
}

TEST_F(TutorialLevelsTest, TapsMissingEveryTargetOrVibrationOffChangeNothingElse) {
  ASSERT_TRUE(bootAt(16));
  // Set after the boot, so the setting has to take effect without a restart.
  prefs().setInt(Constant::VibrateOff, 1);
  Level2_Tutorial* t = Level2_Tutorial::Instance();
  int vibrations = eng->platform().vibrationCount();
  // A press on empty space between the candles and one far below the cake.
  for (engine::Vec2 p : {engine::Vec2{0, 4}, engine::Vec2{0, -7}}) {
    eng->input().injectPress(engine::Camera::main()->worldToScreen(engine::Vec3{p, 0}));
    frames(1);
    eng->input().injectRelease();
    frames(1);
  }
  EXPECT_EQ(t->number, 1);
  tap(t->targets[0]);
  EXPECT_EQ(t->number, 2);
  EXPECT_EQ(eng->platform().vibrationCount(), vibrations) << "VibrateOff silences the taps";
  // Ids past the last target are ignored even when they match `number`.
  t->number = 5;
  t->ChangeAnimation(5);
  EXPECT_EQ(t->number, 5);
  EXPECT_FALSE(t->isInvoking("Win"));
}

TEST_F(TutorialLevelsTest, TheHintShowsTheHandAndNoModePanelExplainsAnotherMode) {
  for (int level : {9, 16}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    // Each level needs a fresh game, since the previous pass leaves its scene and used hint
    // behind.
    restart();
    ASSERT_TRUE(bootAt(level));
    for (auto& panel : gpm()->listUIMode) EXPECT_FALSE(active(panel));
    std::vector<HintObject*> hands;
    gpm()->levelManager->gameObject()->getComponentsInChildren<HintObject>(hands, true);
    ASSERT_EQ(hands.size(), 1u);
    auto* sprite = hands[0]->gameObject()->getComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // The hand is hidden by zero alpha, so the colour is what tells whether it shows.
    EXPECT_EQ(sprite->color().a, 0.0f) << "hidden until the hint is used";
    gpm()->ShowHintSuccess();
    frames(3);
    EXPECT_EQ(sprite->color().a, 1.0f);
    EXPECT_EQ(gpm()->gameState, GameState::Playing) << "the hint does not solve the level";
  }
}
