/*
 * Checks the easing curves and the tweens that move, scale, rotate, recolour and shake objects,
 * frame by frame. Each frame advances the clock by 0.02 s, and tweens made in a test body get
 * their first update in frame 2, so one lasting 1 s ends after 50 updates, in frame 51. The tests
 * set up a tween on go or its components, step the engine, and compare values, callback counts and
 * the number of tweens left. Tests with a table of cases call SetUp again for each, which gives a
 * new target and restarts the frame count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class TweenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frames(1);  // frame 1 done; tweens made now are first advanced in frame 2
    go = world().createObject("target");
  }
  // Steps frames until `done` holds (at most `limit`); returns the frame it first held, or -1.
  std::int64_t frameWhen(const std::function<bool()>& done, int limit = 400) {
    // The condition is tested after each step, so one that already holds at the call is still
    // reported for the following frame.
    for (int i = 0; i < limit; ++i) {
      eng->step();
      if (done()) return Time::frameCount();
    }
    return -1;
  }
  std::size_t tweenCount() { return eng->tweens().count(); }
  GameObject* go = nullptr;
};

}  // namespace

// ---- eases ----

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < easeCount(); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f) << easeName(e);
    EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f) << easeName(e);
    // Times outside 0 to 1 are held to the ends of the curve.
    EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f) << easeName(e);
    EXPECT_EQ(evaluateEase(e, 1.5f), 1.0f) << easeName(e);
    Ease back;
    // Turning the name back into an enum value catches a row of the name table that is missing,
    // doubled or out of order.
    ASSERT_TRUE(easeByName(easeName(e), back)) << easeName(e);
    EXPECT_EQ(back, e) << "table row out of enum order at " << easeName(e);
  }
  Ease unused;
  EXPECT_FALSE(easeByName("OutWobble", unused));
}

TEST(Ease, SpotValuesOfThePennerCurves) {
  struct Case { Ease e; float t; float expected; };
  // Expected values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
  // OutQuint at 0.5 is 1 - 0.5^5, and InBack at 0.5 is about 0.3377 - 0.4254 = -0.0877.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 1 - 1.0f / 32},
      {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
      {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 1.0f / 32},
      {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::OutBounce, 1 / 2.75f, 1.0f},   // the first bounce touches the ground
      {Ease::InBounce, 1 - 1 / 2.75f, 0.0f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, (1.70158f + 1) * 0.125f - 1.70158f * 0.25f},  // dips below zero
  };
  for (const Case& c : cases)
    EXPECT_NEAR(evaluateEase(c.e, c.t), c.expected, 1e-5) << easeName(c.e) << " at " << c.t;
  // Only the time is limited to 0..1; the Back and Elastic curves may leave that range, so code
  // that uses an eased value has to cope with overshoot.
  EXPECT_LT(evaluateEase(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(evaluateEase(Ease::OutElastic, 0.1f), 1.0f);
}

// ---- completion ----

TEST_F(TweenTest, EachKindEndsExactlyOnItsTargetAtTheRightFrameWithOneCallback) {
  struct Case {
    const char* name;
    std::function<TweenHandle(GameObject*, float*)> make;  // float* is the value tween's variable
    std::function<bool(GameObject*, float)> atTarget;        // exact comparison
  };
  const Case cases[] = {
      {"move", [](GameObject* g, float*) { return tween::move(g, {0.1f, -2.7f, 0.3f}, 1.0f); },
       [](GameObject* g, float) { return g->transform().position() == Vec3(0.1f, -2.7f, 0.3f); }},
      {"localMove", [](GameObject* g, float*) { return tween::localMove(g, {1.3f, 0.7f}, 1.0f); },
       [](GameObject* g, float) { return g->transform().localPosition() == Vec3(1.3f, 0.7f); }},
      {"scale", [](GameObject* g, float*) { return tween::scale(g, Vec3{0.3f, 1.7f, 1}, 1.0f); },
       [](GameObject* g, float) { return g->transform().localScale() == Vec3(0.3f, 1.7f, 1); }},
      {"uniform scale", [](GameObject* g, float*) { return tween::scale(g, 0.7f, 1.0f); },
       [](GameObject* g, float) { return g->transform().localScale() == Vec3(0.7f, 0.7f, 0.7f); }},
      {"scaleX", [](GameObject* g, float*) { return tween::scaleX(g, 2.3f, 1.0f); },
       [](GameObject* g, float) { return g->transform().localScale() == Vec3(2.3f, 1, 1); }},
      {"scaleY", [](GameObject* g, float*) { return tween::scaleY(g, 0.1f, 1.0f); },
       [](GameObject* g, float) { return g->transform().localScale() == Vec3(1, 0.1f, 1); }},
      {"rotate", [](GameObject* g, float*) { return tween::rotate(g, 123.4f, 1.0f); },
       [](GameObject* g, float) { return g->transform().rotation() == 123.4f; }},
      {"value", [](GameObject* g, float* v) { return tween::value(g, 0.2f, 0.9f, 1.0f, [v](float x) { *v = x; }); },
       [](GameObject*, float v) { return v == 0.9f; }},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the final tween count at zero and the expected callback
    // frame at 51.
    SetUp();
    float v = 0;
    int calls = 0;
    std::int64_t callFrame = -1;
    c.make(go, &v).onComplete([&] { ++calls; callFrame = Time::frameCount(); });
    // After 49 updates the tween is at 0.98 s, where the default OutQuad gives 0.9996 of the way:
    // close, but not equal under the exact comparison.
    frames(49);
    EXPECT_FALSE(c.atTarget(go, v)) << c.name << " arrived early";
    frames(1);  // frame 51: 50 updates of 0.02 s
    EXPECT_TRUE(c.atTarget(go, v)) << c.name;
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_EQ(callFrame, 51) << c.name;
    // Extra frames show that a finished tween neither calls back again nor writes another value.
    frames(10);
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_TRUE(c.atTarget(go, v)) << c.name;
    EXPECT_EQ(tweenCount(), 0u) << c.name;
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartValueIsReadAtTheStart) {
  go->transform().setPosition({2, 0});
  auto h = tween::move(go, {6, 0}, 1.0f);
  go->transform().setPosition({4, 0});  // moved again before the tween's first frame
  frames(25);                            // half way
  // Starting from 4, half the time gives 0.75 of the remaining 2, so x is 5.5. Had the start been
  // read when the tween was made, at 2, x would be 5.
  EXPECT_NEAR(go->transform().position().x, 4 + 2 * 0.75f, 1e-4);
  EXPECT_TRUE(h.isActive());

  SetUp();
  tween::move(go, {10, 0}, 1.0f).ease(Ease::Linear);
  frames(25);
  // The new target starts at the origin, so a linear tween is at 5 half way; the default ease
  // would give 7.5.
  EXPECT_NEAR(go->transform().position().x, 5.0f, 1e-4);
}

TEST_F(TweenTest, DelayWaitsThenCapturesTheStartValue) {
  int calls = 0;
  tween::localMove(go, {1, 0}, 0.5f).delay(0.5f).ease(Ease::Linear).onComplete([&] { ++calls; });
  frames(10);
  go->transform().setLocalPosition({-1, 0});  // during the delay: the tween must start from here
  frames(15);                                 // 0.5 s: delay over
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, -1);
  frames(12);  // 0.24 s into the motion
  // 0.24 s of a 0.5 s motion is 0.48 of the way from -1 to 1, which puts x at -0.04.
  EXPECT_NEAR(go->transform().localPosition().x, -1 + 2 * 0.48f, 1e-4);
  // The delay and the motion take 25 updates each, so together they end in frame 1 + 50 = 51.
  EXPECT_EQ(frameWhen([&] { return calls > 0; }), 51);
  EXPECT_EQ(go->transform().localPosition().x, 1.0f);
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
  std::vector<std::int64_t> fired;
  tween::delayedCall(go, 0.3f, [&] { fired.push_back(Time::frameCount()); });
  tween::delayedCall(go, 0.0f, [&] { fired.push_back(Time::frameCount()); });
  frames(40);
  // 0.3 s is 15 updates, hence frame 16. A delay of zero does not fire inside delayedCall but at
  // the first update, in frame 2, ahead of the call made before it.
  EXPECT_EQ(fired, (std::vector<std::int64_t>{2, 16}));
}

TEST_F(TweenTest, RelativeTargetsAreOffsetsFromTheStart) {
  go->transform().setPosition({2, 1});
  tween::move(go, {1, -1}, 0.2f).relative();
  float v = 0;
  // With relative() the second number is an offset too: the value runs from 3 to 3 + 2 = 5, just
  // as the move above goes from (2, 1) to (3, 0).
  tween::value(go, 3, 2, 0.2f, [&](float x) { v = x; }).relative();
  frames(20);
  EXPECT_EQ(go->transform().position(), Vec3(3, 0));
  EXPECT_EQ(v, 5.0f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  // At scale 0 game time stands still, so the plain tween never leaves its start while the
  // unscaled one finishes on its usual frame.
  Time::setTimeScale(0);
  GameObject* other = world().createObject("other");
  tween::move(go, {1, 0}, 1.0f).unscaled();
  tween::move(other, {1, 0}, 1.0f);
  EXPECT_EQ(frameWhen([&] { return go->transform().position().x == 1.0f; }), 51);
  EXPECT_EQ(other->transform().position().x, 0.0f);
}

// ---- callbacks, kills and targets ----

TEST_F(TweenTest, CallbacksMayStartAndKillTweensSafely) {
  GameObject* b = world().createObject("b");
  std::int64_t secondDone = -1;
  bool killedRan = false;
  // Would be due in frame 11, five frames after the callback that kills it.
  TweenHandle victim = tween::delayedCall(b, 0.2f, [&] { killedRan = true; });
  tween::delayedCall(go, 0.1f, [&] {  // frame 6
    victim.kill();
    // Made during the update: first advanced in frame 7, done 5 frames later.
    tween::value(go, 0, 1, 0.1f, [](float) {}).onComplete([&] { secondDone = Time::frameCount(); });
  });
  frames(20);
  EXPECT_FALSE(killedRan);
  EXPECT_EQ(secondDone, 11);
  EXPECT_EQ(tweenCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetDropsTheTweenWithoutCallback) {
  struct Case { const char* name; bool componentOnly; };
  // Destroying the component drops only the fade bound to it, and the value tween on the object
  // still completes, giving one callback. Destroying the object drops both, the fade included,
  // since its sprite goes too.
  for (Case c : {Case{"object", false}, Case{"component", true}}) {
    SetUp();
    auto* sr = go->addComponent<SpriteRenderer>();
    int calls = 0, writes = 0;
    tween::spriteFade(sr, 0, 0.5f).onComplete([&] { ++calls; });
    tween::value(go, 0, 1, 0.5f, [&](float) { ++writes; }).onComplete([&] { ++calls; });
    frames(5);
    if (c.componentOnly) world().destroy(sr);
    else world().destroy(go);
    int writesBefore = writes;
    // Both tweens last 0.5 s, so 40 more frames run well past the point where a surviving one
    // would call back.
    frames(40);
    EXPECT_EQ(calls, c.componentOnly ? 1 : 0) << c.name;  // the value tween lives on with its object
    if (!c.componentOnly) {
      EXPECT_LE(writes, writesBefore + 1) << c.name;  // at most the frame of the destroy
    }
    EXPECT_EQ(tweenCount(), 0u) << c.name;
  }
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
  // x < 0: the value stays where the tween was stopped.
  struct Case { const char* name; std::function<void(TweenHandle&, GameObject*)> stop; float x; int calls; };
  // By default kill and killAll leave the value where it is and skip the callback; kill(true) and
  // complete() jump to 4 and call it once.
  const Case cases[] = {
      {"kill", [](TweenHandle& h, GameObject*) { h.kill(); }, -1, 0},
      {"kill(true)", [](TweenHandle& h, GameObject*) { h.kill(true); }, 4, 1},
      {"complete", [](TweenHandle& h, GameObject*) { h.complete(); }, 4, 1},
      {"killAll", [](TweenHandle&, GameObject* g) { tween::killAll(g); }, -1, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    int calls = 0;
    TweenHandle h = tween::move(go, {4, 0}, 1.0f).delay(0.1f).onComplete([&] { ++calls; });
    // 0.4 s less the 0.1 s delay is 0.3 s of motion, so x is near 4 * (1 - 0.7 * 0.7) = 2.04, well
    // clear of both ends.
    frames(20);
    float mid = go->transform().position().x;
    ASSERT_GT(mid, 0.0f) << c.name;
    c.stop(h, go);
    EXPECT_FALSE(h.isActive()) << c.name;
    // Checked before another frame runs: the jump to the end happens inside the stopping call. The
    // motion stays between 0 and 4, so a negative x in the table cannot be mistaken for a real
    // position.
    EXPECT_EQ(go->transform().position().x, c.x < 0 ? mid : c.x) << c.name;
    frames(60);
    EXPECT_EQ(go->transform().position().x, c.x < 0 ? mid : c.x) << c.name;
    EXPECT_EQ(calls, c.calls) << c.name;
    h.complete();  // no-op on a finished tween
    EXPECT_EQ(calls, c.calls) << c.name;
  }
}

TEST_F(TweenTest, KillAllTouchesOnlyThatObject) {
  GameObject* other = world().createObject("other");
  auto* sr = go->addComponent<SpriteRenderer>();
  int doneGo = 0, doneOther = 0;
  tween::move(go, {1, 0}, 0.5f).onComplete([&] { ++doneGo; });
  tween::spriteColor(sr, Color(1, 0, 0, 1), 0.5f).onComplete([&] { ++doneGo; });
  tween::move(other, {1, 0}, 0.5f).onComplete([&] { ++doneOther; });
  frames(5);
  // Passing true finishes the tweens at once, including the colour tween bound to a component of
  // go, so doneGo is 2 before the next frame.
  tween::killAll(go, true);
  EXPECT_EQ(doneGo, 2);
  EXPECT_EQ(go->transform().position().x, 1.0f);
  EXPECT_EQ(sr->color(), Color(1, 0, 0, 1));
  frames(30);
  EXPECT_EQ(doneGo, 2);
  // The other object's tween was not hurried along; it ended by itself after 25 updates.
  EXPECT_EQ(doneOther, 1);
}

// ---- loops ----

TEST_F(TweenTest, LoopsRestartOrYoyoAndCallBackOnceAtTheEnd) {
  struct Case { LoopType type; int loops; float midSecondCycle; float end; };
  // Linear 0 → 10 over 0.2 s cycles; "mid second cycle" is 0.3 s in.
  const Case cases[] = {
      {LoopType::Restart, 3, 5, 10},
      {LoopType::Yoyo, 2, 5, 0},
      {LoopType::Yoyo, 3, 5, 10},
  };
  for (const Case& c : cases) {
    SetUp();
    float v = -1;
    int calls = 0;
    std::int64_t doneFrame = -1;
    tween::value(go, 0, 10, 0.2f, [&](float x) { v = x; })
        .ease(Ease::Linear)
        .loops(c.loops, c.type)
        .onComplete([&] { ++calls; doneFrame = Time::frameCount(); });
    frames(14);  // 0.28 s: second cycle, 0.08 s in
    // 0.08 s into a 0.2 s cycle is 0.4 of the way: a restart counts up to 4, while a yoyo on its
    // way back is at 10 - 4 = 6. At mid cycle both read 5, so this check is the one that tells
    // them apart.
    EXPECT_NEAR(v, c.type == LoopType::Yoyo ? 6 : 4, 1e-3) << c.loops;
    frames(1);
    EXPECT_NEAR(v, c.midSecondCycle, 1e-3);
    frames(60);
    // An even number of yoyo cycles ends back at the start value, an odd number at the target.
    EXPECT_EQ(v, c.end) << c.loops;
    EXPECT_EQ(calls, 1);
    // Each cycle is 10 updates, so three loops end in frame 31, with one callback for the whole
    // run rather than one per cycle.
    EXPECT_EQ(doneFrame, 1 + 10 * c.loops);
  }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
  float v = 0;
  int calls = 0;
  TweenHandle h = tween::value(go, 0, 1, 0.1f, [&](float x) { v = x; }).loops(-1, LoopType::Yoyo).onComplete([&] { ++calls; });
  // 500 frames are 10 s, or 100 cycles, and the tween with a loop count of -1 is still running.
  // The plain kill() below ends it without its callback.
  frames(500);
  EXPECT_TRUE(h.isActive());
  h.kill();
  frames(5);
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweenCount(), 0u);
}

// ---- shakes ----

TEST_F(TweenTest, ShakesOscillateAroundTheStartAndReturnExactlyToIt) {
  struct Case { const char* name; bool rotation; bool fadeOut; };
  for (Case c : {Case{"scale", false, true}, Case{"rotation", true, true}, Case{"scale, no fade", false, false}}) {
    SetUp();
    go->transform().setLocalScale({1.5f, 0.5f, 1});
    go->transform().setLocalRotation(30);
    // Offset from the start: degrees, or the length of the x/y scale change.
    auto read = [&] {
      if (c.rotation) return go->transform().localRotation() - 30;
      Vec3 s = go->transform().localScale();
      return std::hypot(s.x - 1.5f, s.y - 0.5f);
    };
    // The scale offset read above is a length and never negative, so the direction of the swing is
    // taken from the x scale instead.
    auto signOf = [&] { return c.rotation ? read() : go->transform().localScale().x - 1.5f; };
    int calls = 0;
    if (c.rotation) tween::shakeRotation(go, 1.0f, 20.0f, 10, 90, c.fadeOut).onComplete([&] { ++calls; });
    else tween::shakeScale(go, 1.0f, 0.3f, 10, 90, c.fadeOut).onComplete([&] { ++calls; });
    float early = 0, late = 0, prev = 0;
    int signChanges = 0;
    for (int i = 0; i < 49; ++i) {
      frames(1);
      float d = std::fabs(read());
      // The first 15 frames give the early peak and frames from index 35 on the late one; the gap
      // between them leaves the fade time to show.
      if (i < 15) early = std::max(early, d);
      if (i >= 35) late = std::max(late, d);
      float sgn = signOf();
      if (sgn * prev < 0) ++signChanges;
      // Keeps the last offset that was not zero, so a swing that lands exactly on the start value
      // still counts as one change of sign when it goes on.
      if (sgn != 0) prev = sgn;
    }
    EXPECT_GT(early, 0.0f) << c.name;
    EXPECT_GE(signChanges, 4) << c.name << ": it should swing back and forth";
    if (c.fadeOut) {
      EXPECT_LT(late, early * 0.6f) << c.name << ": swings should die down";
    }
    // The 50th update ends the 1 s shake. The exact comparisons below demand the start values
    // themselves, without a remnant of the last swing.
    frames(1);
    EXPECT_EQ(go->transform().localScale(), Vec3(1.5f, 0.5f, 1)) << c.name;
    EXPECT_EQ(go->transform().localRotation(), 30.0f) << c.name;
    EXPECT_EQ(calls, 1) << c.name;
  }
}

// ---- sprites and images ----

TEST_F(TweenTest, SpriteAndImageTweensReachTheirTargets) {
  auto* sr = go->addComponent<SpriteRenderer>();
  GameObject* ui = world().createObject("ui");
  auto* img = ui->addComponent<Image>();
  GameObject* ui2 = world().createObject("ui2");
  auto* img2 = ui2->addComponent<Image>();
  sr->setColor({1, 1, 1, 1});
  img->setFillAmount(1);
  tween::spriteColor(sr, Color(0.2f, 0.4f, 0.6f, 0.8f), 0.4f);
  tween::imageFill(img, 0.25f, 0.4f).ease(Ease::Linear);
  tween::imageColor(img2, Color(0, 0.5f, 1, 0.3f), 0.4f);
  frames(10);
  // Half of the linear 0.4 s has passed, so the fill has gone half way from 1 to 0.25, to 0.625.
  EXPECT_NEAR(img->fillAmount(), 1 - 0.75f * 0.5f, 1e-4);
  frames(10);
  EXPECT_EQ(sr->color(), Color(0.2f, 0.4f, 0.6f, 0.8f));
  EXPECT_EQ(img->fillAmount(), 0.25f);
  EXPECT_EQ(img2->color(), Color(0, 0.5f, 1, 0.3f));

  tween::spriteFade(sr, 0, 0.2f);
  frames(10);
  EXPECT_EQ(sr->color(), Color(0.2f, 0.4f, 0.6f, 0.0f));  // only alpha moved
}

TEST_F(TweenTest, NullTargetsGiveAnInactiveHandle) {
  // The handle for a null target still accepts the chained calls, so callers need no check of
  // their own between them, and no tween is added to the system.
  TweenHandle h = tween::move(nullptr, {1, 0}, 1.0f).ease(Ease::Linear).onComplete([] {});
  EXPECT_FALSE(h.isActive());
  EXPECT_FALSE(tween::spriteColor(nullptr, Color::white(), 1).isActive());
  EXPECT_EQ(tweenCount(), 0u);
}
