// Trigger contacts through the real frame loop: one frame is one fixed step at 50 fps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Records every contact begin its object hears, and may act on it.
struct ContactLog : Component {
  struct Hit {
    std::int64_t frame;
    Collider2D* other;
    std::string otherName;
  };
  std::vector<Hit> hits;
  std::vector<Hit>* outlive = nullptr;  // a copy that survives this object's destruction
  std::function<void(Collider2D*)> react;
  void onTriggerEnter2D(Collider2D* other) override {
    hits.push_back({Time::frameCount(), other, other->gameObject()->name()});
    if (outlive) outlive->push_back(hits.back());
    if (react) react(other);
  }
};

class PhysicsContacts : public EngineTest {
 protected:
  template <typename C>
  C* collider(const std::string& name, Vec2 at, bool trigger) {
    GameObject* go = world().createObject(name);
    go->transform().setPosition({at, 0});
    auto* c = go->addComponent<C>();
    c->setIsTrigger(trigger);
    return c;
  }
  static ContactLog* logOn(Collider2D* c) { return c->gameObject()->addComponent<ContactLog>(); }
};

}  // namespace

// A finger-drawn line gains a point every frame and crosses a checkpoint; the line's fixtures are
// rebuilt all the time, yet each side hears exactly one begin, on the frame the line reaches it.
TEST_F(PhysicsContacts, GrowingLineTouchingATriggerBeginsOnceOnEachSide) {
  struct Case {
    std::string name;
    float edgeRadius;
    bool redrawWholeLine;  // every point moves a little each frame (no common front part)
    int firstTouchingPoint;
    bool pointByPoint = false;  // grown with addPoint, one segment a frame
  };
  // Points run along y = 0.2 from x = -3.05 in steps of 0.1; the box spans x in [-0.5, 0.5].
  const std::vector<Case> cases = {
      {"thin line", 0, false, 26},             // x = -0.45
      {"fat line", 0.2f, false, 24},           // x = -0.65, its radius reaches -0.45
      {"thin line redrawn", 0, true, 26},
      {"fat line redrawn", 0.2f, true, 24},
      {"thin line point by point", 0, false, 26, true},
      {"fat line point by point", 0.2f, false, 24, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(EngineConfig{});
    auto* box = collider<BoxCollider2D>("checkpoint", {0, 0}, true);
    auto* boxLog = logOn(box);
    auto* edge = collider<EdgeCollider2D>("line", {0, 0}, false);
    edge->setEdgeRadius(c.edgeRadius);
    auto* lineLog = logOn(edge);

    std::vector<Vec2> pts;
    std::int64_t touchFrame = -1;
    for (int k = 0; k < 61; ++k) {  // on to x = 3, well past the box
      pts.push_back({-3.05f + 0.1f * k, 0.2f});
      if (c.pointByPoint) {
        edge->addPoint(pts.back());
      } else if (c.redrawWholeLine) {
        std::vector<Vec2> wobbly = pts;
        for (auto& p : wobbly) p.y += (k % 2) ? 0.01f : -0.01f;
        edge->setPoints(wobbly);
      } else {
        edge->setPoints(pts);
      }
      eng->step();
      if (k == c.firstTouchingPoint) touchFrame = Time::frameCount();
    }
    ASSERT_EQ(boxLog->hits.size(), 1u);
    EXPECT_EQ(boxLog->hits[0].other, edge);
    EXPECT_EQ(boxLog->hits[0].frame, touchFrame);
    ASSERT_EQ(lineLog->hits.size(), 1u);
    EXPECT_EQ(lineLog->hits[0].other, box);
    EXPECT_EQ(lineLog->hits[0].frame, touchFrame);
  }
}

TEST_F(PhysicsContacts, GrowingLineMeetsEachOfSeveralTriggersOnce) {
  auto* wall = collider<BoxCollider2D>("wall", {0, 2}, true);
  auto* cp1 = collider<CircleCollider2D>("cp1", {2, 0}, true);
  auto* cp2 = collider<PolygonCollider2D>("cp2", {4, 0}, true);
  auto* edge = collider<EdgeCollider2D>("line", {0, 0}, false);
  edge->setEdgeRadius(0.1f);
  auto* lineLog = logOn(edge);
  // Up to the wall and back down, then right through both checkpoints.
  std::vector<Vec2> path;
  for (int k = 0; k <= 20; ++k) path.push_back({0, 0.1f * k});
  for (int k = 20; k >= 0; --k) path.push_back({0.05f, 0.1f * k});
  for (int k = 0; k <= 60; ++k) path.push_back({0.1f * k, 0});
  std::vector<Vec2> pts;
  for (Vec2 p : path) {
    pts.push_back(p);
    edge->setPoints(pts);
    eng->step();
  }
  std::vector<std::string> met;
  for (auto& h : lineLog->hits) met.push_back(h.otherName);
  EXPECT_EQ(met, (std::vector<std::string>{"wall", "cp1", "cp2"}));
  EXPECT_EQ(wall->gameObject()->getComponent<ContactLog>(), nullptr);
  (void)cp1;
  (void)cp2;
}

// A lens (circle trigger) follows its transform; begins come on entering, not while staying.
TEST_F(PhysicsContacts, TriggerMovedByItsTransformBeginsOnEachEntry) {
  struct Case {
    std::string name;
    bool lensTrigger, itemTrigger;
    size_t begins;
  };
  const std::vector<Case> cases = {
      {"lens is the trigger", true, false, 2},
      {"item is the trigger", false, true, 2},
      {"both triggers", true, true, 2},
      {"neither is a trigger", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(EngineConfig{});
    auto* lens = collider<CircleCollider2D>("lens", {-3, 0}, c.lensTrigger);
    lens->setRadius(0.5f);
    auto* item = collider<BoxCollider2D>("item", {0, 0}, c.itemTrigger);
    auto* itemLog = logOn(item);
    auto* lensLog = logOn(lens);
    // In over 15 frames, linger, out, and back in.
    auto moveTo = [&](float x, int frames) {
      Vec3 from = lens->transform().position();
      for (int f = 1; f <= frames; ++f) {
        lens->transform().setPosition(Vec3::lerp(from, {x, 0, 0}, float(f) / frames));
        eng->step();
      }
    };
    moveTo(0, 15);
    moveTo(0, 10);
    moveTo(3, 15);
    moveTo(0.3f, 10);
    EXPECT_EQ(itemLog->hits.size(), c.begins);
    EXPECT_EQ(lensLog->hits.size(), c.begins);
    for (auto& h : itemLog->hits) EXPECT_EQ(h.other, lens);
  }
}

// Both objects hear it, on every component, enabled or not, each with the other side's collider.
TEST_F(PhysicsContacts, BeginReachesEveryComponentOfBothObjects) {
  auto* a = collider<BoxCollider2D>("a", {0, 0}, true);
  auto* b = collider<CircleCollider2D>("b", {0.8f, 0}, false);
  ContactLog* a1 = logOn(a);
  ContactLog* a2 = logOn(a);
  a2->setEnabled(false);
  ContactLog* b1 = logOn(b);
  b1->setEnabled(false);
  frames(3);
  for (ContactLog* log : {a1, a2}) {
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_EQ(log->hits[0].other, b);
  }
  ASSERT_EQ(b1->hits.size(), 1u);
  EXPECT_EQ(b1->hits[0].other, a);
}

TEST_F(PhysicsContacts, CollidersOfOneObjectDoNotTouchEachOther) {
  auto* box = collider<BoxCollider2D>("one", {0, 0}, true);
  box->gameObject()->addComponent<CircleCollider2D>()->setIsTrigger(true);
  ContactLog* log = logOn(box);
  frames(3);
  EXPECT_TRUE(log->hits.empty());
  EXPECT_EQ(eng->physics().touchingPairCount(), 0);
}

// Callbacks run after the step: they may destroy objects, query, and change colliders.
TEST_F(PhysicsContacts, CallbacksMayDestroyAndChangeThings) {
  auto* a = collider<BoxCollider2D>("a", {0, 0}, true);
  auto* b = collider<BoxCollider2D>("b", {0.5f, 0}, false);
  auto* c = collider<BoxCollider2D>("c", {-0.5f, 0}, false);
  auto* d = collider<EdgeCollider2D>("d", {0, 0.4f}, false);
  d->setPoints({{-1, 0}, {1, 0}});
  std::vector<ContactLog::Hit> aHits, bHits;
  logOn(a)->outlive = &aHits;
  ContactLog* bLog = logOn(b);
  bLog->outlive = &bHits;
  ContactLog* cLog = logOn(c);
  ContactLog* dLog = logOn(d);
  // a meets b first (pairs go in creation order): b's side destroys both, queries, adds a collider.
  bLog->react = [&](Collider2D* other) {
    world().destroy(other->gameObject());
    world().destroy(b->gameObject());
    EXPECT_TRUE(Physics2D::raycast({0, 0}, {}));
    b->gameObject()->addComponent<CircleCollider2D>()->setIsTrigger(true);
    b->setSize({3, 3});
  };
  // d's turn with a never comes; if it did, it would rebuild its line mid-delivery.
  dLog->react = [&](Collider2D*) { d->setPoints({{5, 5}, {6, 6}, {7, 5}}); };
  eng->step();
  EXPECT_EQ(aHits.size(), 1u);
  EXPECT_EQ(bHits.size(), 1u);
  EXPECT_TRUE(cLog->hits.empty());  // a was on its way out before its turn with c
  EXPECT_TRUE(dLog->hits.empty());
  EXPECT_EQ(world().find("a"), nullptr);
  EXPECT_EQ(world().find("b"), nullptr);
  frames(3);
  EXPECT_EQ(eng->physics().bodyCount(), 2);  // c and d
  EXPECT_TRUE(cLog->hits.empty());
}

TEST_F(PhysicsContacts, DestroyingTheOtherSideStillLetsItHearTheBegin) {
  auto* a = collider<BoxCollider2D>("a", {0, 0}, true);
  auto* b = collider<BoxCollider2D>("b", {0.5f, 0}, false);
  ContactLog* aLog = logOn(a);
  std::vector<ContactLog::Hit> bHits;
  logOn(b)->outlive = &bHits;
  aLog->react = [&](Collider2D* other) {
    world().destroy(other->gameObject());
    other->setEnabled(false);
  };
  eng->step();
  EXPECT_EQ(aLog->hits.size(), 1u);
  EXPECT_EQ(bHits.size(), 1u);
  EXPECT_EQ(world().find("b"), nullptr);
}

// A collider out of the world touches nothing; back in while overlapping, it begins again.
TEST_F(PhysicsContacts, InactiveObjectsAndDisabledCollidersHaveNoContacts) {
  struct Case {
    std::string name;
    std::function<void(Collider2D*, bool)> setPresent;
  };
  const std::vector<Case> cases = {
      {"object inactive", [](Collider2D* c, bool on) { c->gameObject()->setActive(on); }},
      {"collider disabled", [](Collider2D* c, bool on) { c->setEnabled(on); }},
      {"parent inactive", [](Collider2D* c, bool on) { c->gameObject()->parent()->setActive(on); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(EngineConfig{});
    auto* trigger = collider<BoxCollider2D>("trigger", {0, 0}, true);
    ContactLog* tLog = logOn(trigger);
    GameObject* parent = world().createObject("parent");
    auto* hidden = collider<CircleCollider2D>("hidden", {0.2f, 0}, false);
    hidden->gameObject()->setParent(parent);
    c.setPresent(hidden, false);
    frames(3);
    EXPECT_TRUE(tLog->hits.empty());
    EXPECT_FALSE(hidden->inPhysicsWorld());
    EXPECT_EQ(Physics2D::overlapPointAll({0.6f, 0}).size(), 0u);  // only the circle reaches x = 0.6
    c.setPresent(hidden, true);
    frames(3);
    ASSERT_EQ(tLog->hits.size(), 1u);
    EXPECT_EQ(tLog->hits[0].other, hidden);
    // Out and in again between two steps is a new begin as well.
    c.setPresent(hidden, false);
    c.setPresent(hidden, true);
    frames(2);
    EXPECT_EQ(tLog->hits.size(), 2u);
  }
}

TEST_F(PhysicsContacts, ObjectsCreatedInactiveGetABodyOnlyOnceActive) {
  GameObject* go = world().createObject("later");
  go->setActive(false);
  auto* box = go->addComponent<BoxCollider2D>();
  auto* trigger = collider<CircleCollider2D>("trigger", {0, 0}, true);
  ContactLog* log = logOn(trigger);
  frames(2);
  EXPECT_EQ(eng->physics().bodyCount(), 1);
  go->setActive(true);
  frames(1);
  EXPECT_EQ(eng->physics().bodyCount(), 2);
  ASSERT_EQ(log->hits.size(), 1u);
  EXPECT_EQ(log->hits[0].other, box);
}

// Scale (also of a parent) and rotation shape the contact, and changing them rebuilds it.
TEST_F(PhysicsContacts, ScaleAndRotationOfTheTransformShapeTheContact) {
  auto* bar = collider<BoxCollider2D>("bar", {0, 0}, true);
  bar->transform().setLocalScale({4, 1, 1});
  bar->transform().setLocalRotation(90);  // now 1 wide and 4 tall
  auto* probe = collider<CircleCollider2D>("probe", {0, 1.8f}, false);
  probe->setRadius(0.1f);
  ContactLog* log = logOn(bar);
  frames(2);
  EXPECT_EQ(log->hits.size(), 1u);
  bar->transform().setLocalScale({2, 1, 1});  // 2 tall: the probe is out
  frames(2);
  bar->transform().setLocalScale({4, 1, 1});
  frames(2);
  EXPECT_EQ(log->hits.size(), 2u);
}

namespace {
// A long stroke that goes back over itself: 24 passes to and fro over x in [-1, 3] at y 1..2.2,
// 40 points a pass, so about a thousand points whose fixtures overlap each other many times.
std::vector<Vec2> scribble() {
  std::vector<Vec2> pts;
  for (int pass = 0; pass < 24; ++pass)
    for (int k = 0; k < 40; ++k) {
      float x = (pass % 2 == 0) ? -1.0f + 0.1f * k : 3.0f - 0.1f * k;
      pts.push_back({x, 1.0f + 0.05f * (pass % 25) + 0.02f * (k % 3)});
    }
  return pts;
}
}  // namespace

// A line of a thousand points, grown one segment a frame as a finger draws it: the checkpoint its
// first segments crossed stays passed, the wall its newest segment reaches begins on that very
// frame, each once, and the line's fixtures make no Box2D contact at all, not even with each other.
TEST_F(PhysicsContacts, LongLineMeetsWhatItsNewestSegmentTouchesAndKeepsWhatItsOldOnesPassed) {
  auto* checkpoint = collider<CircleCollider2D>("checkpoint", {0, 0}, true);
  checkpoint->setRadius(0.3f);
  auto* wall = collider<BoxCollider2D>("wall", {5, 0}, true);  // x from 4.85
  wall->setSize({0.3f, 8});
  auto* cpLog = logOn(checkpoint);
  auto* wallLog = logOn(wall);
  auto* line = collider<EdgeCollider2D>("line", {0, 0}, true);
  line->setEdgeRadius(0.12f);
  auto* lineLog = logOn(line);

  std::vector<Vec2> path;
  for (int k = 0; k <= 10; ++k) path.push_back({-0.5f + 0.1f * k, 0});  // across the checkpoint
  for (int k = 1; k <= 10; ++k) path.push_back({0.5f - 0.05f * k, 0.1f * k});  // up to the scribble
  for (Vec2 p : scribble()) path.push_back(p);
  for (int k = 0; k <= 28; ++k) path.push_back({2.0f + 0.1f * k, 0});  // on to the wall: 4.8 reaches it
  std::int64_t cpFrame = -1, wallFrame = -1;
  int maxContacts = 0;
  for (Vec2 p : path) {
    line->addPoint(p);
    eng->step();
    if (cpFrame < 0 && p.x >= -0.42f) cpFrame = Time::frameCount();  // within 0.3 + 0.12 of the centre
    if (wallFrame < 0 && p.x >= 4.75f) wallFrame = Time::frameCount();
    maxContacts = std::max(maxContacts, eng->physics().contactCount());
  }
  ASSERT_GT(line->pointCount(), 1000);
  ASSERT_EQ(cpLog->hits.size(), 1u);
  EXPECT_EQ(cpLog->hits[0].frame, cpFrame);
  ASSERT_EQ(wallLog->hits.size(), 1u);
  EXPECT_EQ(wallLog->hits[0].frame, wallFrame);
  std::vector<std::string> met;
  for (auto& h : lineLog->hits) met.push_back(h.otherName);
  EXPECT_EQ(met, (std::vector<std::string>{"checkpoint", "wall"}));
  EXPECT_EQ(eng->physics().touchingPairCount(), 2) << "the checkpoint is still touched by the first segments";
  EXPECT_EQ(maxContacts, 0);

  // The queries still find the line, its oldest and its newest parts alike.
  auto holds = [&](Vec2 p) {
    auto all = eng->physics().overlapPointAll(p);
    return std::find(all.begin(), all.end(), line) != all.end();
  };
  EXPECT_TRUE(holds({-0.5f, 0}));
  EXPECT_TRUE(holds({1.0f, 1.5f}));
  EXPECT_TRUE(holds({4.8f, 0}));
  EXPECT_FALSE(holds({1.0f, -1.0f}));
  for (float x : {-0.45f, 4.0f}) {  // under the first segment and under the last run
    RaycastHit2D hit = eng->physics().raycast({x, -3.0f}, {0, 1});
    EXPECT_EQ(hit.collider, line) << x;
    EXPECT_NEAR(hit.distance, 3.0f - 0.12f, 1e-3f) << x;
  }
  auto near = eng->physics().overlapCircleAll({-1.3f, 1.5f}, 0.25f);
  EXPECT_NE(std::find(near.begin(), near.end(), line), near.end());
}

// What the others do to a long resting line: a trigger moved over an old segment begins on each
// entry, one that appears over it begins at once, and a line started anew forgets its pairs.
TEST_F(PhysicsContacts, OthersMovingOverALongLineMeetItOnEachEntry) {
  auto* line = collider<EdgeCollider2D>("line", {0, 0}, true);
  line->setEdgeRadius(0.12f);
  for (Vec2 p : scribble()) line->addPoint(p);
  eng->step();
  auto* lens = collider<CircleCollider2D>("lens", {1.0f, -2.0f}, true);
  lens->setRadius(0.2f);
  auto* lensLog = logOn(lens);
  auto moveTo = [&](Vec2 to, int frames) {
    Vec3 from = lens->transform().position();
    for (int f = 1; f <= frames; ++f) {
      lens->transform().setPosition(Vec3::lerp(from, {to, 0}, float(f) / frames));
      eng->step();
    }
  };
  moveTo({1.0f, 1.5f}, 10);  // onto the scribble
  moveTo({1.2f, 1.6f}, 10);  // staying on it
  EXPECT_EQ(lensLog->hits.size(), 1u);
  moveTo({1.0f, -2.0f}, 10);  // off
  EXPECT_EQ(eng->physics().touchingPairCount(), 0);
  moveTo({2.0f, 1.2f}, 10);  // on again
  EXPECT_EQ(lensLog->hits.size(), 2u);

  // Made over an old segment, or enabled there again: one begin each time.
  auto* stamp = collider<BoxCollider2D>("stamp", {0, 1.5f}, false);
  auto* stampLog = logOn(stamp);
  eng->step();
  EXPECT_EQ(stampLog->hits.size(), 1u);
  stamp->setEnabled(false);
  eng->step();
  stamp->setEnabled(true);
  eng->step();
  EXPECT_EQ(stampLog->hits.size(), 2u);

  // The line itself out of the world and back, unchanged: gone from the queries, then found and
  // met again.
  line->setEnabled(false);
  eng->step();
  EXPECT_TRUE(eng->physics().overlapPointAll({1.0f, 1.5f}).empty());
  line->setEnabled(true);
  eng->step();
  EXPECT_EQ(stampLog->hits.size(), 3u);
  EXPECT_EQ(lensLog->hits.size(), 3u);
  auto found = eng->physics().overlapPointAll({1.0f, 1.5f});
  EXPECT_EQ(found, std::vector<Collider2D*>{line});

  // The line started anew away from both: the pairs end; back over them, they begin again.
  line->setPoints({{-4, -4}, {-3.9f, -4}});
  eng->step();
  EXPECT_EQ(eng->physics().touchingPairCount(), 0);
  line->addPoint({0, 1.5f});
  eng->step();
  EXPECT_EQ(stampLog->hits.size(), 4u);
}

// Two resting lines: the newest segment of one crossing the other begins the pair, once.
TEST_F(PhysicsContacts, TwoLinesMeetWhereTheNewSegmentCrossesTheOther) {
  auto* first = collider<EdgeCollider2D>("first", {0, 0}, true);
  first->setEdgeRadius(0.1f);
  for (int k = 0; k <= 40; ++k) first->addPoint({-2.0f + 0.1f * k, 0.03f});
  auto* second = collider<EdgeCollider2D>("second", {0, 0}, false);
  second->setEdgeRadius(0.1f);
  auto* log = logOn(first);
  std::int64_t crossFrame = -1;
  for (int k = 0; k <= 30; ++k) {
    float y = 1.5f - 0.1f * k;
    second->addPoint({0.5f, y});
    eng->step();
    if (crossFrame < 0 && y <= 0.25f) crossFrame = Time::frameCount();  // within 0.2 of y 0.03
  }
  ASSERT_EQ(log->hits.size(), 1u);
  EXPECT_EQ(log->hits[0].other, second);
  EXPECT_EQ(log->hits[0].frame, crossFrame);
}
