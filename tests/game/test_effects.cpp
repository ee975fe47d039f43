// Popup animation, the coin-star fly effect that pays coins, and the single flying coin.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/effects/animation_popup.h"
#include "game/effects/diamond_effect.h"
#include "game/effects/effect_coin.h"
#include "game/gameplay/game_play_manager.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using game::AnimationPopup;
using game::DiamondEffect;
using game::EffectCoin;
using game::TypePopup;

namespace {

// Runs popup tweens, coin flights and single coins in a real engine and compares what is seen
// after each frame with expected positions, times and balances. `EffectsTest` supplies the scene
// building, the lookup and `runFor`, whose callback samples the world after a step; `PopupTest`
// turns those samples into a trace, `CoinFlightTest` into a `Watch`. Times count from just before
// or just after the animation call, with no frame in between, so the sampling must start before
// another frame is stepped. Upper time bounds are given in multiples of this frame length, since a
// change can be seen only at a frame's end.
constexpr float kFrame = 0.02f;

bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return Vec3::distance(a, b) <= eps; }

std::string str(Vec3 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")"; }

// Base for the tests below: a started engine, scenes built from JSON text, lookup by name and
// stepping by game time.
class EffectsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frames(1);
  }
  // Builds a scene document ({"objects": [...]}) into the current scene; fails the test on errors.
  void build(const std::string& json) {
    // Malformed JSON throws from `parse` before there is a result to look at. A document the
    // loader rejects fails the ASSERT, which leaves this helper but not its caller, so a test goes
    // on with whatever was built.
    auto res = SceneLoader::build(nlohmann::json::parse(json), "test.json", world(), nullptr);
    ASSERT_TRUE(res.ok()) << res.error;
  }
  GameObject* find(const std::string& name) {
    GameObject* found = nullptr;
    // Walks the objects instead of stopping at active ones: `PopupTest` relies on this to get its
    // `Content`, which starts switched off. Objects waiting for destruction are skipped, and with
    // no match the result is null.
    world().forEachObject([&](GameObject& g) {
      if (!found && g.name() == name && !g.isPendingDestroy()) found = &g;
    });
    return found;
  }
  // Steps frames until `done` holds or `seconds` have passed; `each` sees every frame.
  void runFor(float seconds, const std::function<void()>& each = {}) {
    const double until = Time::time() + seconds;
    // The small margin keeps rounding in the summed frame times from adding a frame: 0.6 s must
    // give 30 frames, not 31. The callback runs after the step, so the state before the first
    // frame has to be checked by the caller.
    while (Time::time() < until - 1e-6) {
      eng->step();
      if (each) each();
    }
  }
};

// ---------------------------------------------------------------- popups

// A popup root (switched on, as owners do) with its content rectangle inside a canvas.
class PopupTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    // `HidePopup` is handed only the content, yet the tests expect `Popup` to go off with it, so
    // `Content` has to stay nested under `Popup`.
    build(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "Popup", "components": [{"type": "RectTransform"}],
        "children": [{"name": "Content", "active": false,
          "components": [{"type": "RectTransform", "sizeDelta": [800, 600]}]}]}]}]})");
    root = find("Popup");
    content = find("Content");
    anim = AnimationPopup::Instance();
  }
  // A popup type animates either the scale or the local position; the flag picks the one to watch.
  Vec3 value(bool scale) const {
    return scale ? content->transform().localScale() : content->transform().localPosition();
  }
  // The on/off flags are taken in the same frame as the value, so the hide test can tell whether
  // both objects went off in the very frame the value landed.
  struct Sample {
    double t;
    Vec3 v;
    bool contentOn, rootOn;
  };
  // Frames for `seconds` after an animation call, with the value watched each frame.
  std::vector<Sample> trace(bool scale, float seconds) {
    std::vector<Sample> out;
    // The clock starts here, not at the animation call, so `trace` must follow that call with no
    // frame in between. The first sample is one frame later, at 0.02 s.
    const double t0 = Time::time();
    runFor(seconds, [&] {
      out.push_back({Time::time() - t0, value(scale), content->activeSelf(), root->activeSelf()});
    });
    return out;
  }
  // Seconds from the call to the first frame that shows `v`, or -1.
  static double firstAt(const std::vector<Sample>& s, Vec3 v) {
    // Returns the earliest match. The -1 for a value never reached lies below the expected times,
    // so the lower bounds in the show and hide tests catch it.
    for (auto& x : s) if (near(x.v, v)) return x.t;
    return -1;
  }

  GameObject* root = nullptr;
  GameObject* content = nullptr;
  AnimationPopup* anim = nullptr;
};

// One row of the show and hide tables. A row with `stage1` runs two tweens and one without runs a
// single tween, which also decides the expected end time: 0.35 s or 0.25 s.
struct PopupCase {
  TypePopup type;
  bool scale;                    // the animation tweens the scale (else the local position)
  Vec3 start;                    // show: set at once; hide: where the content rests at the call
  std::optional<Vec3> stage1;    // the overshoot (show) or the wind-up (hide); none for one-stage types
  Vec3 final;
};

constexpr Vec3 kOne{1, 1, 1};
constexpr Vec3 kPop{1.1f, 1.1f, 1.1f};

// Each sample must lie in the box spanned by the stage values: no extra overshoot from an ease.
void expectWithinStages(const std::vector<Vec3>& stageValues, Vec3 v, const std::string& where) {
  // The box grows axis by axis, so it also covers stages that differ on two axes. Hiding
  // `LeftToRight` from (40, 30) goes through (-60, 0) to (2200, 0), which allows x from -60 to
  // 2200 and y from 0 to 30.
  Vec3 lo = stageValues[0], hi = stageValues[0];
  for (Vec3 s : stageValues) {
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y), std::min(lo.z, s.z)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y), std::max(hi.z, s.z)};
  }
  const float e = 1e-3f;
  EXPECT_TRUE(v.x >= lo.x - e && v.x <= hi.x + e && v.y >= lo.y - e && v.y <= hi.y + e && v.z >= lo.z - e &&
              v.z <= hi.z + e)
      << where << ": " << str(v) << " outside the stages";
}

TEST_F(PopupTest, ShowOfEveryTypeSetsItsStartThenOvershootsAndSettles) {
  // A sliding type comes in from its side, runs 100 past the centre and settles: `LeftToRight`
  // goes from x = -2200 to 100 and back to 0. The `Default` types go straight to the centre.
  const PopupCase cases[] = {
      {TypePopup::Scale, true, {0, 0, 0}, kPop, kOne},
      {TypePopup::LeftToRight, false, {-2200, 0}, Vec3{100, 0}, {0, 0}},
      {TypePopup::RightToLeft, false, {2200, 0}, Vec3{-100, 0}, {0, 0}},
      {TypePopup::UpToDown, false, {0, 1200}, Vec3{0, -100}, {0, 0}},
      {TypePopup::DownToUp, false, {0, -1200}, Vec3{0, 100}, {0, 0}},
      {TypePopup::LeftToRightDefault, false, {-2200, 0}, std::nullopt, {0, 0}},
      {TypePopup::RightToLeftDefault, false, {2200, 0}, std::nullopt, {0, 0}},
      {TypePopup::UpToDownDefault, false, {0, 1200}, std::nullopt, {0, 0}},
      {TypePopup::DownToUpDefault, false, {0, -1200}, std::nullopt, {0, 0}},
  };
  for (const PopupCase& c : cases) {
    const std::string name = "type " + std::to_string(static_cast<int>(c.type));
    // Left over from an earlier close: off, somewhere else, at full size.
    content->setActive(false);
    // Deliberately not the start of any row. A sliding type has to overwrite this position, while
    // the scale type must leave it alone, as checked at the end of the loop.
    content->transform().setLocalPosition({37, -12, 0});
    content->transform().setLocalScale(kOne);

    anim->ShowPopup(content, c.type, 0.25f);
    EXPECT_TRUE(content->activeSelf()) << name;
    // Checked before any frame runs: the start value has to be set inside the call, or the popup
    // would appear for a frame at its old place.
    EXPECT_TRUE(near(value(c.scale), c.start)) << name << ": starts at " << str(value(c.scale));

    // The longest show takes 0.35 s, so 0.6 s also covers a stretch at rest, where a late tween
    // would still show up.
    auto s = trace(c.scale, 0.6f);
    std::vector<Vec3> stages{c.start, c.final};
    if (c.stage1) stages.push_back(*c.stage1);
    for (auto& x : s) expectWithinStages(stages, x.v, name);
    if (c.stage1) {
      // 0.25 s falls between two frames, so the overshoot can first be seen at 0.26 s, and 0.29 s
      // is the latest accepted. The first stage has to stop exactly on its value for one frame; if
      // leftover time ran straight into the settling stage, `firstAt` could miss it.
      const double t1 = firstAt(s, *c.stage1);
      EXPECT_GE(t1, 0.25 - 1e-3) << name;
      EXPECT_LE(t1, 0.25 + 2 * kFrame) << name;
    }
    const double tEnd = firstAt(s, c.final);
    // With an overshoot, 0.25 s is followed by 0.1 s of settling. The third frame of slack on the
    // upper bound leaves room for the step from one stage to the next.
    const double expectedEnd = c.stage1 ? 0.35 : 0.25;
    EXPECT_GE(tEnd, expectedEnd - 1e-3) << name;
    EXPECT_LE(tEnd, expectedEnd + 3 * kFrame) << name;
    EXPECT_TRUE(near(s.back().v, c.final)) << name << ": rests at " << str(s.back().v);
    EXPECT_TRUE(s.back().contentOn && s.back().rootOn) << name;
    // The other property is left alone.
    if (c.scale) {
      EXPECT_TRUE(near(content->transform().localPosition(), {37, -12, 0})) << name;
    } else {
      EXPECT_TRUE(near(content->transform().localScale(), kOne)) << name;
    }
  }
}

TEST_F(PopupTest, HideOfEveryTypeWindsUpLeavesAndSwitchesContentAndRootOff) {
  // Off centre on both axes, so the wind-up shows which part comes from the resting place: the
  // moving axis is offset by 100 from it and the other goes to 0. `LeftToRight` winds up at (40 -
  // 100, 0) = (-60, 0) and `UpToDown` at (0, 30 + 100) = (0, 130).
  const Vec3 at{40, 30, 0};  // where the content rests when the hide is asked for
  const PopupCase cases[] = {
      {TypePopup::Scale, true, kOne, kPop, {0, 0, 0}},
      {TypePopup::LeftToRight, false, at, Vec3{at.x - 100, 0}, {2200, 0}},
      {TypePopup::RightToLeft, false, at, Vec3{at.x + 100, 0}, {-2200, 0}},
      {TypePopup::UpToDown, false, at, Vec3{0, at.y + 100}, {0, -1200}},
      {TypePopup::DownToUp, false, at, Vec3{0, at.y - 100}, {0, 1200}},
      {TypePopup::LeftToRightDefault, false, at, std::nullopt, {2200, 0}},
      {TypePopup::RightToLeftDefault, false, at, std::nullopt, {-2200, 0}},
      {TypePopup::UpToDownDefault, false, at, std::nullopt, {0, -1200}},
      {TypePopup::DownToUpDefault, false, at, std::nullopt, {0, 1200}},
  };
  for (const PopupCase& c : cases) {
    const std::string name = "type " + std::to_string(static_cast<int>(c.type));
    // The previous row's hide switched both objects off, so they have to be put back on before the
    // next one.
    root->setActive(true);
    content->setActive(true);
    content->transform().setLocalPosition(at);
    content->transform().setLocalScale(kOne);

    anim->HidePopup(content, c.type, 0.25f);
    auto s = trace(c.scale, 0.6f);
    std::vector<Vec3> stages{c.start, c.final};
    if (c.stage1) stages.push_back(*c.stage1);
    for (auto& x : s) expectWithinStages(stages, x.v, name);
    if (c.stage1) {
      // Hiding has its short stage first: 0.1 s of wind-up, then 0.25 s on the way out. That is
      // the reverse of the show, with the same total of 0.35 s.
      const double t1 = firstAt(s, *c.stage1);
      EXPECT_GE(t1, 0.1 - 1e-3) << name;
      EXPECT_LE(t1, 0.1 + 2 * kFrame) << name;
    }
    const double tEnd = firstAt(s, c.final);
    const double expectedEnd = c.stage1 ? 0.35 : 0.25;
    EXPECT_GE(tEnd, expectedEnd - 1e-3) << name;
    EXPECT_LE(tEnd, expectedEnd + 3 * kFrame) << name;
    // On until the last stage lands, off from that very frame.
    for (auto& x : s) {
      const bool landed = x.t >= tEnd - 1e-6;
      EXPECT_EQ(x.contentOn, !landed) << name << " at " << x.t;
      EXPECT_EQ(x.rootOn, !landed) << name << " at " << x.t;
    }
    EXPECT_TRUE(near(s.back().v, c.final)) << name;
  }
}

TEST_F(PopupTest, TypesOutsideTheListDoNothing) {
  for (int bad : {9, -1, 42}) {
    content->setActive(false);
    content->transform().setLocalPosition({5, 6, 0});
    // The content is off and away from the centre, so a fallback to some default type would be
    // noticed by its switching on or by its new position.
    anim->ShowPopup(content, static_cast<TypePopup>(bad), 0.25f);
    runFor(0.5f);
    EXPECT_FALSE(content->activeSelf()) << bad;
    EXPECT_TRUE(near(content->transform().localPosition(), {5, 6, 0})) << bad;

    // Switched on by hand, since the show above must not have done it; the hide then has something
    // it could wrongly switch off.
    content->setActive(true);
    anim->HidePopup(content, static_cast<TypePopup>(bad), 0.25f);
    runFor(0.5f);
    EXPECT_TRUE(content->activeSelf() && root->activeSelf()) << bad;
    EXPECT_TRUE(near(content->transform().localPosition(), {5, 6, 0})) << bad;
    EXPECT_TRUE(near(content->transform().localScale(), kOne)) << bad;
  }
}

TEST_F(PopupTest, ANewCallTakesOverFromTheRunningOne) {
  // Reopened while closing: the close is dropped, so the popup ends open and whole.
  content->setActive(true);
  anim->HidePopup(content, TypePopup::Scale, 0.25f);
  // At 0.2 s the wind-up is over and the closing stage is under way, with 0.15 s left before it
  // would switch the popup off.
  runFor(0.2f);
  anim->ShowPopup(content, TypePopup::Scale, 0.25f);
  EXPECT_TRUE(near(content->transform().localScale(), {0, 0, 0})) << "a show always pops up from nothing";
  // Long enough for the new show to end and for the old close to have ended too. Had the close
  // survived, it would have switched both objects off by now.
  runFor(0.8f);
  EXPECT_TRUE(content->activeSelf() && root->activeSelf());
  EXPECT_TRUE(near(content->transform().localScale(), kOne));

  // Closed while opening: ends closed at scale 0, not settled at 1.
  anim->ShowPopup(content, TypePopup::Scale, 0.25f);
  // Partway into the opening's first stage. The dropped show still had its settling at scale 1
  // ahead, which must not run after the hide.
  runFor(0.1f);
  anim->HidePopup(content, TypePopup::Scale, 0.25f);
  runFor(0.8f);
  EXPECT_FALSE(content->activeSelf());
  EXPECT_FALSE(root->activeSelf());
  EXPECT_TRUE(near(content->transform().localScale(), {0, 0, 0}));
}

TEST_F(PopupTest, ShowAndHideByNameAnimateTheAnimatorsOwnObjectWithItsSceneTypes) {
  // The registry creates by type name and hands back a general component, hence the cast. This
  // second animator sits on the content itself, because the calls by name take no target and act
  // on the component's own object.
  auto* own = static_cast<AnimationPopup*>(content->addComponentRaw(ComponentRegistry::global().create("AnimationPopup")));
  own->typeShowPopup = TypePopup::DownToUp;
  own->typeHidePopup = TypePopup::RightToLeftDefault;
  auto& reg = ComponentRegistry::global();

  // Called through the registry by name and without arguments, so the popup types have to come
  // from the two fields set above.
  ASSERT_TRUE(reg.call(own, "Show"));
  EXPECT_TRUE(content->activeSelf());
  EXPECT_TRUE(near(content->transform().localPosition(), {0, -1200, 0}));
  auto shown = trace(false, 0.6f);
  EXPECT_LE(firstAt(shown, {0, 100, 0}), 0.25 + 2 * kFrame);
  EXPECT_TRUE(near(shown.back().v, {0, 0, 0}));

  ASSERT_TRUE(reg.call(own, "Hide"));
  auto hidden = trace(false, 0.6f);
  // The hide type is a one-stage one, so it lands after 0.25 s with no wind-up, on the side
  // opposite to where it would come in.
  const double tEnd = firstAt(hidden, {-2200, 0, 0});
  EXPECT_GE(tEnd, 0.25 - 1e-3);
  EXPECT_LE(tEnd, 0.25 + 3 * kFrame);
  EXPECT_FALSE(content->activeSelf());
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(PopupTest, ContentDestroyedMidwayOrMissingIsHarmless) {
  content->setActive(true);
  anim->HidePopup(content, TypePopup::LeftToRight, 0.25f);
  // The wind-up lasts 0.1 s, so at 0.15 s the last stage is running. Its end would switch content
  // and root off, and by then both are gone.
  runFor(0.15f);
  world().destroy(root);
  runFor(0.5f);  // the stages left must not touch the dead objects

  anim->ShowPopup(nullptr, TypePopup::Scale, 0.25f);
  anim->HidePopup(nullptr, TypePopup::Scale, 0.25f);
  runFor(0.1f);
  SUCCEED();
}

// ---------------------------------------------------------------- coin stars

// Stars built from the template fly from "Effect" (canvas (0, -200)) to "Counter" (canvas
// (-400, 800)) or "BuildingCounter" (canvas (300, 700)); the game controllers sit on switched-off
// objects so only what the effect does shows in the balance.
class CoinFlightTest : public EffectsTest {
 protected:
  void SetUp() override {
    // This builds the scene under a fresh engine. The times in it set the schedule used below:
    // star i starts at 0.1 * i, wobbles for 0.2 s and flies for 0.3 s, so the last of five lands
    // at about 0.9 s.
    EffectsTest::SetUp();
    build(R"({"objects": [
      {"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "Counter", "id": "counter", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 800]}]},
        {"name": "CoinText", "id": "txt", "components": [{"type": "RectTransform", "anchoredPosition": [-350, 850]},
          {"type": "Text", "text": "0", "font": "fonts/Quicksand-Bold.ttf"}]},
        {"name": "BuildingCounter", "id": "bcounter", "components": [{"type": "RectTransform", "anchoredPosition": [300, 700]}]},
        {"name": "BuildingText", "id": "btxt", "components": [{"type": "RectTransform"},
          {"type": "Text", "text": "0", "font": "fonts/Quicksand-Bold.ttf"}]},
        {"name": "Effect", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200]},
          {"type": "DiamondEffect", "end": {"ref": "counter"}, "endBuilding": {"ref": "bcounter"},
           "txtCoinBuilding": {"ref": "btxt"}, "timeScale": 0.2, "timeMove": 0.3, "timeDelay": 0.1,
           "strength": 0.5, "xRan": [-100, 100], "yRan": [-50, 50], "easeMove": "InQuad", "easeScale": "OutQuad"}]}]},
      {"name": "Sound", "components": [{"type": "AudioSource", "clip": "audio/coin.wav", "playOnAwake": false}]}]})");
    effect = find("Effect")->getComponent<DiamondEffect>();
    counter = find("Counter");
    buildingCounter = find("BuildingCounter");
    coinText = find("CoinText")->getComponent<Text>();
    buildingText = find("BuildingText")->getComponent<Text>();
    sound = find("Sound")->getComponent<AudioSource>();

    GameObject* controllers = world().createObject("Controllers");
    // Switched off before the components are added, so neither controller is ever attached to an
    // active object.
    controllers->setActive(false);
    gm = controllers->addComponent<game::GameManager>();
    gm->audioAchieved = sound;
    // Set by hand because the controllers sit on a switched-off object; the effect has to find
    // this pair through the instances, as nothing in its scene data points to them.
    game::GameManager::m_Instance = gm;
    gpm = controllers->addComponent<game::GamePlayManager>();
    gpm->txt_coin = coinText;
    game::GamePlayManager::m_Instance = gpm;
    // The counters still read "0". The first sample expects the old balance in the text, so it
    // passes only if starting a flight refreshes the counter before any star lands.
    gm->data.coin = 100;
  }

  // What one flight looked like, star by star.
  struct Watch {
    // The vectors are indexed like `effect->star`. Mismatches are gathered as text in `problems`,
    // so the sampling goes on and the test reports them afterwards.
    std::vector<bool> on;
    std::vector<std::optional<Vec3>> launchedAt, landedAt;
    std::vector<double> landedTime;
    int landed = 0;
    std::vector<std::string> problems;
  };
  // Samples every star: launches, landings, the balance and the counter at each frame. The coins
  // are paid when the flight starts; the counter shows one more share at each landing.
  void sample(Watch& w, double t0, bool building, int count, int balance0) {
    auto& stars = effect->star;
    // Sized on the first sample, which comes after the start call, because the stars may not exist
    // before it.
    if (w.on.empty()) {
      w.on.assign(stars.size(), false);
      w.launchedAt.assign(stars.size(), std::nullopt);
      w.landedAt.assign(stars.size(), std::nullopt);
      w.landedTime.assign(stars.size(), -1);
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
      GameObject* s = stars[i].get();
      // A destroyed star reads as off. The launch point is taken in the first frame a star is seen
      // on; it wobbles in place before it flies, so it has not left that point yet.
      const bool on = s && s->activeSelf();
      if (on && !w.on[i]) w.launchedAt[i] = s->transform().position();
      // Going off counts as a landing only while the star still exists, so one destroyed in the
      // air is not counted.
      if (!on && w.on[i] && s) {
        w.landedAt[i] = s->transform().position();
        w.landedTime[i] = Time::time() - t0;
        ++w.landed;
        if (!sound->isPlaying()) w.problems.push_back("no coin sound at landing " + std::to_string(i));
      }
      w.on[i] = on;
    }
    const std::string at = " at t=" + std::to_string(Time::time() - t0);
    // The whole amount is expected from the very first sample: five stars at 2 coins must show 10
    // at once. Paying at each landing would fail here in the frames before the last one.
    const int live = static_cast<int>(std::count_if(stars.begin(), stars.end(), [](auto& s) { return bool(s); }));
    if (gm->data.coin - balance0 != live * count)
      w.problems.push_back("paid " + std::to_string(gm->data.coin - balance0) + at + ", not all at the start");
    const std::string shown = (building ? buildingText : coinText)->text();
    // Balance and counter differ on purpose during a flight. From 100 with 2 coins a star, the
    // balance is 110 throughout while the text reads 106 after the third landing.
    if (shown != std::to_string(balance0 + w.landed * count))
      w.problems.push_back("the counter shows " + shown + " after " + std::to_string(w.landed) + " landings" + at);
  }
  Watch fly(bool building, int count, float seconds = 1.5f, const std::function<void(double)>& during = {}) {
    Watch w;
    const int balance0 = gm->data.coin;
    const double t0 = Time::time();
    if (building) effect->StartFlyDiamond1(count);
    else effect->StartFlyDiamond(count);
    // Taken before any frame, so payment and counter are checked as the start call leaves them.
    sample(w, t0, building, count, balance0);
    runFor(seconds, [&] {
      // Runs before the sample but after the step, so a change made here reaches the stars in the
      // next frame.
      if (during) during(Time::time() - t0);
      sample(w, t0, building, count, balance0);
    });
    return w;
  }

  DiamondEffect* effect = nullptr;
  GameObject* counter = nullptr;
  GameObject* buildingCounter = nullptr;
  Text* coinText = nullptr;
  Text* buildingText = nullptr;
  AudioSource* sound = nullptr;
  game::GameManager* gm = nullptr;
  game::GamePlayManager* gpm = nullptr;
};

TEST_F(CoinFlightTest, TheFlightPaysAtOnceAndEachStarShowsItsShareWhenItLands) {
  struct Case {
    const char* name;
    bool building;
    int count;
  };
  const Case cases[] = {{"level reward", false, 1}, {"doubled reward", false, 2}, {"building video", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one scene and the balance carries over: 100, 105, 115 and finally 125.
    const int balance0 = gm->data.coin;
    // Kept for the building row, where the play counter has to stay at 115 while the building
    // counter climbs to 125.
    const std::string playText0 = coinText->text();
    Vec3 peakScale{};
    GameObject* target = c.building ? buildingCounter : counter;
    Watch w = fly(c.building, c.count, 1.5f, [&](double) {
      // The punch lasts just a short while, so its peak has to be caught frame by frame; after the
      // flight the size is back to normal.
      Vec3 s = target->transform().localScale();
      if (s.x > peakScale.x) peakScale = s;
    });

    ASSERT_EQ(effect->star.size(), 5u) << "the stars come from the template";
    EXPECT_EQ(w.landed, 5);
    EXPECT_EQ(gm->data.coin, balance0 + 5 * c.count);
    for (auto& p : w.problems) ADD_FAILURE() << p;
    for (std::size_t i = 0; i < 5; ++i) {
      ASSERT_TRUE(w.landedAt[i]) << "star " << i;
      EXPECT_TRUE(near(*w.landedAt[i], target->transform().position())) << "star " << i << " landed at "
                                                                         << str(*w.landedAt[i]);
      // Launched one after another, each wobbles then flies: 0.1 s apart, 0.5 s in the air. A tween
      // made by the routine counts the frame it was made in, hence one frame of slack early.
      const double expected = 0.1 * i + 0.2 + 0.3;
      // For the last star the expected time is 0.4 + 0.5 = 0.9 s, which accepts landings from
      // 0.879 s to 0.98 s.
      EXPECT_GE(w.landedTime[i], expected - kFrame - 1e-3) << "star " << i;
      EXPECT_LE(w.landedTime[i], expected + 4 * kFrame) << "star " << i;
    }
    // Each landing punches the counter, which comes back to its size.
    EXPECT_GT(peakScale.x, 1.1f);
    EXPECT_TRUE(near(target->transform().localScale(), kOne));
    if (c.building) {
      EXPECT_EQ(buildingText->text(), std::to_string(gm->data.coin));
      EXPECT_EQ(coinText->text(), playText0) << "the play counter is not refreshed by the building flight";
    } else {
      EXPECT_EQ(coinText->text(), std::to_string(gm->data.coin));
    }
    // Keeps the coins per star of the latest flight, not the total paid.
    EXPECT_EQ(effect->count_gem, c.count);
  }
}

TEST_F(CoinFlightTest, StarsStartAroundTheLaunchCentreWithinTheRanges) {
  struct Case {
    Vec2 xRan, yRan;
  };
  // Covers ranges of zero width and one given backwards: with {30, 10} the x offset has to lie
  // between 10 and 30, and {5, 5} pins y to 5.
  const Case cases[] = {{{0, 0}, {0, 0}}, {{-100, 100}, {-50, 50}}, {{30, 10}, {5, 5}}};
  frames(1);  // started: the launch centre is the first star's place
  EXPECT_TRUE(near(effect->cache, {0, -200, 0})) << str(effect->cache);
  for (const Case& c : cases) {
    effect->xRan = c.xRan;
    effect->yRan = c.yRan;
    Watch w = fly(false, 1);
    for (std::size_t i = 0; i < 5; ++i) {
      ASSERT_TRUE(w.launchedAt[i]);
      // Measured from the launch centre rather than from the origin, since the ranges are offsets
      // around it.
      Vec3 d = *w.launchedAt[i] - effect->cache;
      EXPECT_GE(d.x, std::min(c.xRan.x, c.xRan.y) - 1e-3f);
      EXPECT_LE(d.x, std::max(c.xRan.x, c.xRan.y) + 1e-3f);
      EXPECT_GE(d.y, std::min(c.yRan.x, c.yRan.y) - 1e-3f);
      EXPECT_LE(d.y, std::max(c.yRan.x, c.yRan.y) + 1e-3f);
      EXPECT_FLOAT_EQ(d.z, 0);
    }
  }
}

TEST_F(CoinFlightTest, TheLandingPointIsReadWhenAStarStartsToFly) {
  const Vec3 second{-300, 600, 0}, third{200, 900, 0};
  Watch w = fly(false, 1, 1.5f, [&](double t) {
    // Star 0 wobbles until 0.2 s and flies from then; star 2 starts flying at 0.4 s.
    if (std::abs(t - 0.1) < 1e-3) counter->transform().setPosition(second);
    // Star 0 has been flying since 0.2 s, so this second move must not bend its path. Both moments
    // are whole numbers of 0.02 s frames (5 and 13); a time between two frames would miss the
    // narrow window and the counter would never move.
    if (std::abs(t - 0.26) < 1e-3) counter->transform().setPosition(third);
  });
  ASSERT_EQ(w.landed, 5);
  EXPECT_TRUE(near(*w.landedAt[0], second)) << str(*w.landedAt[0]);
  // Star 1 starts to fly at about 0.3 s, close after the second move, and is left out; star 2
  // follows at 0.4 s, well clear of it.
  for (int i = 2; i < 5; ++i) EXPECT_TRUE(near(*w.landedAt[i], third)) << i << " " << str(*w.landedAt[i]);
}

// The coins are paid before the stars leave: whatever dies in the air, the balance has them all
// and the counter ends on it.
TEST_F(CoinFlightTest, ObjectsDyingMidFlightLoseNoCoinAndTheCounterEndsOnTheBalance) {
  struct Case {
    const char* name;
    bool building;
    double at;         // seconds after the start
    const char* dies;  // "counter", "star0", "effect"
  };
  const Case cases[] = {
      {"play counter gone during the first wobble: stars go to the coin text instead", false, 0.1, "counter"},
      {"building counter gone during the first wobble: stars land where they are", true, 0.1, "counter"},
      {"counter gone while the first star flies", false, 0.3, "counter"},
      {"a star gone in the air", false, 0.3, "star0"},
      {"a star gone before its turn", false, 0.05, "star4"},
      {"the whole effect gone", false, 0.3, "effect"},
      {"the whole effect gone during a video's flight", true, 0.3, "effect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row destroys part of its scene, so the fixture is torn down and set up by hand to start
    // from a whole one. That also renews `effect`, the counters and the balance of 100.
    TearDown();
    SetUp();
    const int balance0 = gm->data.coin;
    GameObject* doomed = nullptr;
    bool done = false;
    const double t0 = Time::time();
    if (c.building) effect->StartFlyDiamond1(1);
    else effect->StartFlyDiamond(1);
    EXPECT_EQ(gm->data.coin - balance0, 5) << "paid when the flight starts";
    const std::string what = c.dies;
    // Picked after the start call, because that call makes the stars. Star 4 exists from then on
    // although its turn comes at 0.4 s, which is how it can die at 0.05 s, before it is launched.
    if (what == "counter") doomed = c.building ? buildingCounter : counter;
    if (what == "star0") doomed = effect->star[0].get();
    if (what == "star4") doomed = effect->star[4].get();
    if (what == "effect") doomed = effect->gameObject();
    runFor(2.0f, [&] {
      // The flag makes this a single destruction, in the first frame that reaches the chosen time;
      // `doomed` must not be used after that.
      if (done || Time::time() - t0 < c.at - 1e-3) return;
      done = true;
      world().destroy(doomed);
    });
    EXPECT_EQ(gm->data.coin - balance0, 5);
    // Some rows end with fewer than five landings, or with no effect left to count them, so the
    // text matches only if the shares not yet shown are made up for.
    EXPECT_EQ((c.building ? buildingText : coinText)->text(), std::to_string(gm->data.coin));
  }
}

TEST_F(CoinFlightTest, OverlappingFlightsEachPayTheirOwnCount) {
  const int balance0 = gm->data.coin;
  effect->StartFlyDiamond(1);
  // By 0.15 s stars 0 and 1 are on their way and the other three have not left, so the second
  // flight meets stars in both conditions.
  runFor(0.15f);
  effect->StartFlyDiamond(2);  // relaunches stars of the first flight that are still around
  runFor(2.0f);
  EXPECT_EQ(gm->data.coin - balance0, 5 * 1 + 5 * 2);
  for (auto& s : effect->star) {
    // A relaunch cuts into a wobble or flight, so the stars have to end switched off and back at
    // scale 1, without leftovers from the tweens that were replaced.
    EXPECT_FALSE(s->activeSelf());
    EXPECT_TRUE(near(s->transform().localScale(), kOne)) << "the wobble left a star resized";
  }
  EXPECT_TRUE(near(counter->transform().localScale(), kOne));
}

TEST_F(CoinFlightTest, AFlightAskedForBeforeTheFirstFrameOrWhileSwitchedOffStillPays) {
  // Called in the frame the effect was made: it sets itself up first.
  Watch w = fly(false, 3);
  EXPECT_EQ(w.landed, 5);
  for (auto& p : w.problems) ADD_FAILURE() << p;

  // Switched off, it cannot fly; the coins arrive at once instead of being lost.
  effect->gameObject()->setActive(false);
  // Switched off, the effect gets no flight at all: 5 stars at 2 coins are paid, and the building
  // text is brought up to date, within the call and with no frame in between.
  const int before = gm->data.coin;
  effect->StartFlyDiamond1(2);
  EXPECT_EQ(gm->data.coin, before + 10);
  EXPECT_EQ(buildingText->text(), std::to_string(gm->data.coin));
}

TEST_F(CoinFlightTest, AnEffectMadeByInstanceFliesToTheCoinTextAndRemakesLostStars) {
  world().destroy(effect->gameObject());
  // Lets the destruction take effect, so that `Instance()` has to make a new effect instead of
  // returning the one from the scene.
  frames(1);
  DiamondEffect* made = DiamondEffect::Instance();
  ASSERT_NE(made->gameObject()->name(), "Effect");
  effect = made;  // what `fly` watches

  Watch w = fly(false, 1);
  EXPECT_EQ(w.landed, 5);
  for (auto& p : w.problems) ADD_FAILURE() << p;
  ASSERT_TRUE(w.landedAt[0]);
  // The new effect has no landing target wired to it, so the stars have to head for the play
  // controller's `txt_coin`.
  EXPECT_TRUE(near(*w.landedAt[0], coinText->gameObject()->transform().position())) << str(*w.landedAt[0]);
  EXPECT_NE(made->star[0]->getComponentInParent<Canvas>(), nullptr) << "template stars need a canvas to be seen";

  // A scene load takes the borrowed canvas and the stars with it; the next flight makes new ones.
  for (auto& s : made->star) world().destroy(s.get());
  // After this frame the entries in `star` refer to objects that are gone. The next flight has to
  // notice that and not count them as usable stars.
  frames(1);
  const int before = gm->data.coin;
  made->StartFlyDiamond(2);
  runFor(1.5f);
  EXPECT_EQ(gm->data.coin - before, 10);
  // Lost stars are replaced in the list, not added to it: five, and not ten.
  EXPECT_EQ(made->star.size(), 5u);
}

TEST_F(CoinFlightTest, AWiredCounterAnimationReplaysAtEachLanding) {
  std::string err;
  // The clip has no tracks, so it moves nothing. It serves purely as a clock whose normalized time
  // shows when it was restarted.
  auto ctrl = AnimatorController::fromJson(
      nlohmann::json::parse(R"({"layers": [{"states": {"Bump": {"clip": {"duration": 1.0, "tracks": []}}}}]})"),
      "bump.json", err);
  ASSERT_TRUE(ctrl) << err;
  auto* animator = counter->addComponent<Animator>();
  animator->setController(ctrl);
  effect->animDiamond = animator;
  // 30 frames are 0.6 s of the one-second clip. Starting well into it makes a restart visible as a
  // drop in normalized time.
  frames(30);  // the clip plays on towards its end
  ASSERT_GT(animator->normalizedTime(), 0.5f);

  int restarts = 0;
  float last = animator->normalizedTime();
  fly(false, 1, 1.5f, [&](double) {
    float now = animator->normalizedTime();
    // A drop between two frames counts as one restart. The clip reaches its end about 0.4 s into
    // the flight, before the first landing, so a clip that wrapped round there would be counted
    // too.
    if (now < last) ++restarts;
    last = now;
  });
  EXPECT_EQ(restarts, 5);
  EXPECT_TRUE(near(counter->transform().localScale(), kOne)) << "no punch on top of the animation";
}

// Uses its own engine rather than the fixture, with a camera and a canvas in one scene, since the
// conversion needs both to relate their two spaces.
TEST(CoinLandingPoint, ConvertsBetweenTheInterfaceAndTheWorld) {
  EngineConfig cfg;
  cfg.contentDir = PI_SOURCE_CONTENT_DIR;
  Engine eng(cfg);
  auto res = SceneLoader::build(nlohmann::json::parse(R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 10}]},
      {"name": "Thing", "position": [1.5, -2.5, 0]},
      {"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "Counter", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 800]}]}]}]})"),
                                "t.json", eng.world(), nullptr);
  ASSERT_TRUE(res.ok()) << res.error;
  // One frame before measuring, so that the camera view and the canvas read below belong to a
  // scene that has run.
  eng.step();
  GameObject* thing = eng.world().find("Thing");
  GameObject* counter = eng.world().find("Counter");
  Canvas* canvas = eng.world().find("UI")->getComponent<Canvas>();
  CameraView view = Camera::currentView();

  // A world star flying to an interface counter aims at the world point under the counter.
  Vec3 toCounter = DiamondEffect::landingPoint(*thing, *counter);
  // The two results live in different spaces, so both are turned into screen pixels and compared
  // there, to within half a pixel.
  Vec2 a = view.worldToScreen(toCounter.xy()), b = canvas->canvasToScreen({-400, 800});
  EXPECT_NEAR(a.x, b.x, 0.5f);
  EXPECT_NEAR(a.y, b.y, 0.5f);
  // An interface star flying to a world object aims at the canvas point over it.
  Vec3 toThing = DiamondEffect::landingPoint(*counter, *thing);
  // The same check the other way round: the canvas point goes through the canvas and the world
  // point through the camera.
  Vec2 c = canvas->canvasToScreen(toThing.xy()), d = view.worldToScreen({1.5f, -2.5f});
  EXPECT_NEAR(c.x, d.x, 0.5f);
  EXPECT_NEAR(c.y, d.y, 0.5f);
  // Same space: the position as it is.
  EXPECT_TRUE(near(DiamondEffect::landingPoint(*thing, *thing), {1.5f, -2.5f, 0}));
}

// ---------------------------------------------------------------- single coin

TEST_F(EffectsTest, ASingleCoinFliesItsLegsAndHidesAtTheEnd) {
  struct Case {
    const char* name;
    std::function<void(EffectCoin&)> call;
    std::optional<Vec3> mid;
    Vec3 end;
    double hideAt;
  };
  const Vec3 mid{2, 3, 0}, end{-4, 6, 0};
  const Case cases[] = {
      {"one point", [&](EffectCoin& e) { e.SetUp(end); }, std::nullopt, end, 0.5},
      {"two points", [&](EffectCoin& e) { e.SetUp(mid, end); }, mid, end, 1.0},
      {"in game", [&](EffectCoin& e) { e.SetUpInGame(mid, end); }, mid, end, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = world().createObject(std::string("coin ") + c.name);
    // The coin starts switched off, so the check after the call proves that sending it also
    // switches it on.
    go->setActive(false);
    auto* coin = go->addComponent<EffectCoin>();
    const double t0 = Time::time();
    c.call(*coin);
    EXPECT_TRUE(go->activeSelf());
    double midAt = -1, hiddenAt = -1;
    runFor(1.5f, [&] {
      double t = Time::time() - t0;
      // Both times start at -1 and are set once, so they keep the first frame in which the coin
      // reached the point or went off. A coin that never does fails the lower bounds below.
      if (c.mid && midAt < 0 && near(go->transform().position(), *c.mid)) midAt = t;
      if (hiddenAt < 0 && !go->activeSelf()) hiddenAt = t;
    });
    if (c.mid) {
      // The first of two legs takes 0.6 s, which leaves 0.4 s for the second, as the coin hides at
      // 1.0 s. A single leg takes 0.5 s.
      EXPECT_GE(midAt, 0.6 - 1e-3);
      EXPECT_LE(midAt, 0.6 + 2 * kFrame);
    }
    EXPECT_GE(hiddenAt, c.hideAt - 1e-3);
    EXPECT_LE(hiddenAt, c.hideAt + 3 * kFrame);
    EXPECT_TRUE(near(go->transform().position(), c.end));
  }
}

TEST_F(EffectsTest, ASingleCoinSentAgainMidwayFollowsOnlyTheNewFlight) {
  GameObject* go = world().createObject("coin");
  auto* coin = go->addComponent<EffectCoin>();
  coin->SetUp({5, 0, 0});
  // The first flight lasts 0.5 s, so the coin is sent again with 0.2 s of it left, from wherever
  // it is by then.
  runFor(0.3f);
  coin->SetUp({0, 5, 0}, {0, -5, 0});
  runFor(0.4f);  // the first flight would have hidden the coin by now
  EXPECT_TRUE(go->activeSelf());
  // 1.2 s after the second call, beyond the 1.0 s that its two legs need. Ending at (0, -5) and
  // not (5, 0) shows that the first flight no longer had a say.
  runFor(0.8f);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_TRUE(near(go->transform().position(), {0, -5, 0}));
}

}  // namespace
