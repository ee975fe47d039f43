// Line renderer geometry and particle system lifetimes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system_manager.h"
#include "tests/engine/test_render_support.h"

using namespace engine;
using namespace render_test;

namespace {

class LineTest : public RenderTest {
 protected:
  LineRenderer* line(std::vector<Vec3> pts, float width) {
    auto* l = world().createObject("line")->addComponent<LineRenderer>();
    l->setPositions(pts);
    l->setWidth(width);
    return l;
  }
};

TEST_F(LineTest, StraightLineHasWidthAndRoundCaps) {
  line({{-3, 0, 0}, {3, 0, 0}}, 0.5f);
  draw();
  EXPECT_TRUE(colorNear(at({0, 0}), kWhite));
  EXPECT_TRUE(colorNear(at({0, 0.2f}), kWhite));
  EXPECT_TRUE(colorNear(at({0, 0.32f}), kBlack));
  EXPECT_TRUE(colorNear(at({3.2f, 0}), kWhite));     // the cap bulges past the end...
  EXPECT_TRUE(colorNear(at({-3.2f, 0}), kWhite));
  EXPECT_TRUE(colorNear(at({3.32f, 0}), kBlack));    // ...by half the width
  EXPECT_TRUE(colorNear(at({3.2f, 0.2f}), kBlack));  // and is round, not square
}

TEST_F(LineTest, BendsGetRoundJoins) {
  // A roof: up to (0, 0) and down again. The outer corner is filled round.
  line({{-2, -2, 0}, {0, 0, 0}, {2, -2, 0}}, 0.5f);
  draw();
  EXPECT_TRUE(colorNear(at({-1, -1}), kWhite));
  EXPECT_TRUE(colorNear(at({1, -1}), kWhite));
  EXPECT_TRUE(colorNear(at({0, 0.22f}), kWhite));   // the join's arc
  EXPECT_TRUE(colorNear(at({0, 0.3f}), kBlack));    // no mitre spike
}

TEST_F(LineTest, WidthTapersAndLocalSpaceFollowsTheObject) {
  auto* l = line({{-3, 0, 0}, {3, 0, 0}}, 0);
  l->widthStart = 1;
  l->widthEnd = 0.2f;
  l->color = kRed;
  l->useWorldSpace = false;
  l->transform().setPosition({0, 4, 0});
  draw();
  EXPECT_TRUE(colorNear(at({-2.9f, 4.4f}), kRed));   // wide at the start
  EXPECT_TRUE(colorNear(at({2.9f, 4.4f}), kBlack));  // narrow at the end
  EXPECT_TRUE(colorNear(at({2.9f, 4}), kRed));
  EXPECT_TRUE(colorNear(at({0, 0}), kBlack));

  l->setPositionCount(1);  // one point: a dot
  l->setPosition(0, {1, 0, 0});
  l->setPosition(5, {9, 9, 9});  // out of range: ignored
  EXPECT_EQ(l->positionCount(), 1);
  draw();
  EXPECT_TRUE(colorNear(at({1, 4}), kRed));
  EXPECT_TRUE(colorNear(at({-2.9f, 4}), kBlack));
}

// A finger line grows a point a frame and is drawn from a kept mesh: whatever happens to it, the
// frame is the one a line built whole from the same points gives.
TEST_F(LineTest, AGrowingLineDrawsAsTheSameLineBuiltWhole) {
  eng->renderer().setFrameCache(false);  // every frame drawn whole, so frames can be compared
  auto* l = line({{-4, -3, 0}, {-4, -3, 0}}, 0.3f);
  auto snapshot = [&] {
    SDL_Surface* f = eng->renderer().frame();
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < f->h; ++y) {
      auto* row = static_cast<std::uint8_t*>(f->pixels) + y * f->pitch;
      bytes.insert(bytes.end(), row, row + f->w * 4);
    }
    return bytes;
  };
  auto matchesWholeBuild = [&](const char* what) {
    draw();
    auto kept = snapshot();
    l->setPositions(std::vector<Vec3>(l->positions));  // built whole on the next draw
    draw();
    EXPECT_TRUE(kept == snapshot()) << what;
  };
  auto grow = [&](int points, float phase) {
    for (int k = 0; k < points; ++k) {
      float t = phase + 0.09f * k;
      Vec3 last = l->positions.back();
      // Turns both ways, straight runs, and points too close to the last one to count.
      Vec3 p = (k % 7 == 3) ? last + Vec3{0.001f, 0, 0} : last + Vec3{0.12f * std::cos(t), 0.12f * std::sin(1.7f * t), 0};
      l->setPositionCount(l->positionCount() + 1);
      l->setPosition(l->positionCount() - 1, p);
      draw();
    }
  };
  grow(300, 0);
  matchesWholeBuild("grown point by point");
  l->setPosition(5, {2, 2, 0});
  grow(3, 1);
  matchesWholeBuild("an early point moved");
  l->setPositionCount(40);
  grow(20, 2);
  matchesWholeBuild("cut short and grown again");
  l->setWidth(0.5f);
  l->color = kRed;
  grow(5, 3);
  matchesWholeBuild("wider and red");
  l->useWorldSpace = false;
  l->transform().setPosition({0.5f, 0.25f, 0});
  grow(5, 4);
  matchesWholeBuild("in the object's space, moved");
  l->widthEnd = 0.1f;
  grow(5, 5);
  matchesWholeBuild("tapering");
  l->setPositionCount(1);
  draw();
  l->setPositionCount(2);
  l->setPosition(1, {0, 0, 0});
  matchesWholeBuild("a dot, then a segment");
}

class ParticleTest : public RenderTest {
 protected:
  ParticleSystem* system(bool loop, int burst, float rate) {
    auto* ps = world().createObject("fx")->addComponent<ParticleSystem>();
    ps->loop = loop;
    ps->burstCount = burst;
    ps->rate = rate;
    ps->duration = 0.2f;
    ps->lifetime = {0.3f, 0.5f};
    ps->onStopped = [this] { ++stopped; };
    return ps;
  }
  int stopped = 0;
};

TEST_F(ParticleTest, OneShotBurstEndsAndReportsOnce) {
  auto* ps = system(false, 12, 0);
  frames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->isPlaying());
  frames(10);  // 0.2 s: the cycle is over, the particles live on
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
  EXPECT_EQ(stopped, 0);
  frames(30);
  EXPECT_FALSE(ps->isAlive());
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(stopped, 1);
  frames(10);
  EXPECT_EQ(stopped, 1);
  ps->play();  // a second run reports again
  frames(40);
  EXPECT_EQ(stopped, 2);
}

TEST_F(ParticleTest, LoopRunsUntilStoppedThenLetsParticlesFinish) {
  auto* ps = system(true, 0, 50);
  frames(100);  // two seconds of a looping system
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 10);
  EXPECT_EQ(stopped, 0);
  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
  int before = ps->particleCount();
  frames(1);
  EXPECT_LE(ps->particleCount(), before);  // nothing new
  frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleTest, ClearAndDisableStopTheSimulation) {
  auto* ps = system(true, 0, 50);
  frames(10);
  ps->clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
  ps->gameObject()->setActive(false);
  frames(10);
  EXPECT_EQ(ps->particleCount(), 0);  // frozen while inactive
  EXPECT_EQ(eng->particles().count(), 0);
  ps->gameObject()->setActive(true);
  frames(5);
  EXPECT_GT(ps->particleCount(), 0);
  world().destroy(ps->gameObject());
  frames(1);
  EXPECT_EQ(eng->particles().count(), 0);
}

TEST_F(ParticleTest, ParticlesDrawAndFollowGravity) {
  auto* ps = system(false, 1, 0);
  ps->speed = {0, 0};
  ps->startSize = {1, 1};
  ps->lifetime = {2, 2};
  ps->startColor = ps->endColor = kRed;
  frames(1);
  draw();
  EXPECT_TRUE(colorNear(at({0, 0}), kRed));
  EXPECT_TRUE(colorNear(at({0.7f, 0}), kBlack));

  // Falling: after one second under 4 units/s², about 2 units down.
  start(EngineConfig{});
  ps = system(false, 1, 0);
  ps->speed = {0, 0};
  ps->startSize = {1, 1};
  ps->lifetime = {2, 2};
  ps->startColor = ps->endColor = kRed;
  ps->gravity = 4;
  frames(51);
  draw();
  EXPECT_TRUE(colorNear(at({0, 0}), kBlack));
  EXPECT_TRUE(colorNear(at({0, -2}), kRed));
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  auto run = [&] {
    EngineConfig cfg;
    cfg.seed = 42;
    start(cfg);
    auto* ps = system(true, 5, 30);
    ps->lifetime = {0.1f, 1.0f};
    frames(40);
    return ps->particleCount();
  };
  int a = run();
  EXPECT_EQ(run(), a);
}

}  // namespace
