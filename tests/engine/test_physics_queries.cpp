// Ray casts, point and circle overlaps, and collider geometry (offset, scale, rotation, shapes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/scene_loader.h"
#include "engine/object/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class PhysicsQueries : public EngineTest {
 protected:
  // The position is a Vec3 because z matters to these tests: overlap results are sorted by it.
  // Colliders are triggers unless the caller says otherwise.
  template <typename C>
  C* collider(const std::string& name, Vec3 at, bool trigger = true) {
    GameObject* go = world().createObject(name);
    go->transform().setPosition(at);
    auto* c = go->addComponent<C>();
    c->setIsTrigger(trigger);
    return c;
  }
  // Turns a null collider into "none", so a miss can stand in an expectation table like any other
  // name.
  static std::string nameOf(const Collider2D* c) { return c ? c->gameObject()->name() : "none"; }
};

void expectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

TEST_F(PhysicsQueries, RaycastFindsTheClosestHit) {
  collider<BoxCollider2D>("near box", {3, 0, 0}, false);  // x in [2.5, 3.5]; queries see non-triggers too
  collider<BoxCollider2D>("far box", {6, 0, 0});
  collider<CircleCollider2D>("circle", {0, 5, 0})->setRadius(1);
  // Edge points are local to the object: with the object at x = -2 the wall runs from (-2, -1) to
  // (-2, 1).
  collider<EdgeCollider2D>("wall", {-2, 0, 0})->setPoints({{0, -1}, {0, 1}});

  struct Case {
    std::string name;
    Vec2 origin, direction;
    float distance;
    std::string hit;
    Vec2 point, normal;
    float hitDistance;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The near box's left face is at x = 2.5, so a reach of 2.4 misses and 2.6 hits. A ray that
  // starts inside a shape hits at distance 0, at its own origin, with the normal facing back along
  // the ray. A zero direction makes the cast a point test, and the normal is then zero as well.
  const std::vector<Case> cases = {
      {"to the right", {0, 0}, {1, 0}, inf, "near box", {2.5f, 0}, {-1, 0}, 2.5f},
      {"a long direction is only a direction", {0, 0}, {40, 0}, inf, "near box", {2.5f, 0}, {-1, 0}, 2.5f},
      {"too short", {0, 0}, {1, 0}, 2.4f, "none", {}, {}, 0},
      {"just long enough", {0, 0}, {1, 0}, 2.6f, "near box", {2.5f, 0}, {-1, 0}, 2.5f},
      {"past the near box", {4, 0.2f}, {1, 0}, inf, "far box", {5.5f, 0.2f}, {-1, 0}, 1.5f},
      {"up to the circle", {0, 0}, {0, 1}, inf, "circle", {0, 4}, {0, -1}, 4},
      {"left to the edge", {0, 0.5f}, {-1, 0}, inf, "wall", {-2, 0.5f}, {1, 0}, 2},
      {"along empty space", {0, 0}, {0, -1}, inf, "none", {}, {}, 0},
      {"starting inside", {3.2f, 0.1f}, {1, 0}, inf, "near box", {3.2f, 0.1f}, {-1, 0}, 0},
      {"a click on the box", {3.2f, 0.1f}, {0, 0}, inf, "near box", {3.2f, 0.1f}, {0, 0}, 0},
      {"a click on nothing", {1, 1}, {0, 0}, inf, "none", {}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit2D hit = Physics2D::raycast(c.origin, c.direction, c.distance);
    EXPECT_EQ(nameOf(hit.collider), c.hit);
    EXPECT_EQ(static_cast<bool>(hit), c.hit != "none");
    // Rows that expect a miss leave point, normal and distance as fillers, so they must not be
    // compared.
    if (!hit) continue;
    expectNear(hit.point, c.point, "point");
    expectNear(hit.normal, c.normal, "normal");
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
  }
}

TEST_F(PhysicsQueries, QueriesSeeTransformsAsTheyAreNow) {
  auto* box = collider<BoxCollider2D>("box", {0, 0, 0});
  EXPECT_EQ(nameOf(Physics2D::raycast({0, 0}, {}).collider), "box");
  box->transform().setPosition({5, 0, 0});  // no step in between
  // The query itself has to pick up the move, since no frame has run to carry the transform over
  // to the physics side.
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {}));
  EXPECT_EQ(nameOf(Physics2D::raycast({5, 0}, {}).collider), "box");
  box->setEnabled(false);
  EXPECT_FALSE(Physics2D::raycast({5, 0}, {}));
  // This ray would cross the box's place at x = 5, so a miss shows that disabling hides the
  // collider from real rays too, not just from point tests.
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}));
}

TEST_F(PhysicsQueries, OverlapsAreOrderedByDepthThenAge) {
  // Lower z comes first, and equal z falls back to creation order. "middle new" has its centre
  // nearer the tested point than "middle old" (0.1 against 0.2) but still comes after it, so
  // distance plays no part. "aside" has the lowest z but starts at x = 2.5, out of reach of the
  // origin.
  collider<BoxCollider2D>("back", {0, 0, 2});
  collider<CircleCollider2D>("front", {0, 0, -1});
  collider<BoxCollider2D>("middle old", {0.2f, 0, 0});
  collider<BoxCollider2D>("middle new", {0.1f, 0, 0});
  collider<BoxCollider2D>("aside", {3, 0, -5});

  std::vector<std::string> names;
  for (auto* c : Physics2D::overlapPointAll({0, 0})) names.push_back(nameOf(c));
  EXPECT_EQ(names, (std::vector<std::string>{"front", "middle old", "middle new", "back"}));
  EXPECT_EQ(nameOf(Physics2D::overlapPoint({0, 0})), "front");
  EXPECT_EQ(nameOf(Physics2D::raycast({0, 0}, {}).collider), "front");
  EXPECT_EQ(Physics2D::overlapPoint({10, 10}), nullptr);

  // The box "aside" tops out at y = 0.5: a circle from (3, 1.9) reaches it with a radius over 1.4,
  // and everything with one over 3.1.
  EXPECT_EQ(Physics2D::overlapCircleAll({3, 1.9f}, 1.3f).size(), 0u);
  EXPECT_EQ(nameOf(Physics2D::overlapCircle({3, 1.9f}, 1.5f)), "aside");
  names.clear();
  // Depth decides here as well: "back" is nearer to the circle's centre than "front" (about 2.87
  // against 3.05), yet it is listed last.
  for (auto* c : Physics2D::overlapCircleAll({3, 1.9f}, 3.5f)) names.push_back(nameOf(c));
  EXPECT_EQ(names, (std::vector<std::string>{"aside", "front", "middle old", "middle new", "back"}));
}

// The shape each collider occupies in the world, checked through overlapPoint and bounds.
TEST_F(PhysicsQueries, ShapesFollowOffsetScaleAndRotation) {
  struct Probe {
    Vec2 at;
    bool inside;
  };
  struct Case {
    std::string name;
    std::function<Collider2D*(GameObject*)> make;
    Vec3 scale;
    float rotation;
    std::vector<Probe> probes;
    Rect bounds;
  };
  // Bounds are given as lowest x, lowest y, width, height. For the offset box, a quarter turn
  // takes the offset (2, 0) to (0, 2) and the size 1 by 2 to 2 by 1, so it covers x from -1 to 1
  // and y from 1.5 to 2.5. The circle's 0.5 radius grows by the larger scale, 3, to 1.5, which is
  // why (1.4, 0) is inside although x is scaled by just 2.
  const std::vector<Case> cases = {
      {"box scaled and turned a quarter",
       [](GameObject* g) { return g->addComponent<BoxCollider2D>(); }, {4, 1, 1}, 90,
       {{{0, 1.8f}, true}, {{0.4f, -1.9f}, true}, {{1.8f, 0}, false}, {{0.6f, 0}, false}},
       {-0.5f, -2, 1, 4}},
      {"box with an offset, turned",
       [](GameObject* g) { auto* b = g->addComponent<BoxCollider2D>(); b->setOffset({2, 0}); b->setSize({1, 2}); return b; },
       {1, 1, 1}, 90,
       {{{0, 2}, true}, {{0.9f, 2}, true}, {{2, 0}, false}},
       {-1, 1.5f, 2, 1}},
      {"mirrored box",
       [](GameObject* g) { auto* b = g->addComponent<BoxCollider2D>(); b->setOffset({1, 0}); return b; },
       {-1, 1, 1}, 0,
       {{{-1, 0}, true}, {{1, 0}, false}},
       {-1.5f, -0.5f, 1, 1}},
      {"circle takes the larger scale",
       [](GameObject* g) { return g->addComponent<CircleCollider2D>(); }, {2, 3, 1}, 0,
       {{{1.4f, 0}, true}, {{0, -1.4f}, true}, {{1.6f, 0}, false}},
       {-1.5f, -1.5f, 3, 3}},
      {"concave polygon",
       [](GameObject* g) {
         auto* p = g->addComponent<PolygonCollider2D>();
         // The notch at (1.5, 1.5) lies within the bounds but outside the shape, so a collider
         // that filled in its hull would fail that probe.
         p->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
         return p;
       },
       {1, 1, 1}, 0,
       {{{0.5f, 1.5f}, true}, {{1.5f, 0.5f}, true}, {{1.5f, 1.5f}, false}},
       {0, 0, 2, 2}},
      {"fat line",
       [](GameObject* g) {
         auto* e = g->addComponent<EdgeCollider2D>();
         // The line's ends are round: (2.2, 2.2) is within the bounds, which reach 2.25, but about
         // 0.28 from the end point (2, 2), more than the radius of 0.25.
         e->setPoints({{0, 0}, {2, 0}, {2, 2}});
         e->setEdgeRadius(0.25f);
         return e;
       },
       {1, 1, 1}, 0,
       {{{1, 0.2f}, true}, {{2.2f, 1}, true}, {{2.2f, 2.2f}, false}, {{1, 1}, false}},
       {-0.25f, -0.25f, 2.5f, 2.5f}},
      {"one-point line is a dot",
       [](GameObject* g) {
         auto* e = g->addComponent<EdgeCollider2D>();
         e->setPoints({{1, 1}});
         e->setEdgeRadius(0.3f);
         return e;
       },
       {1, 1, 1}, 0,
       {{{1.2f, 1}, true}, {{1.4f, 1}, false}},
       {0.7f, 0.7f, 0.6f, 0.6f}},
      {"line without points",
       [](GameObject* g) { return g->addComponent<EdgeCollider2D>(); }, {1, 1, 1}, 0,
       {{{0, 0}, false}},
       {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh world, or the shape of an earlier row could answer the world query
    // below.
    start(EngineConfig{});
    GameObject* go = world().createObject("shape");
    go->transform().setLocalScale(c.scale);
    go->transform().setLocalRotation(c.rotation);
    Collider2D* col = c.make(go);
    for (const auto& p : c.probes) {
      EXPECT_EQ(col->overlapPoint(p.at), p.inside) << "at " << p.at.x << ", " << p.at.y;
      // The collider's own test and the world-wide query must agree on each probe.
      EXPECT_EQ(Physics2D::overlapPoint(p.at) == col, p.inside) << "at " << p.at.x << ", " << p.at.y;
    }
    Rect b = col->bounds();
    EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
    EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
    EXPECT_NEAR(b.w, c.bounds.w, 1e-3f);
    EXPECT_NEAR(b.h, c.bounds.h, 1e-3f);
  }
}

TEST_F(PhysicsQueries, ChildCollidersFollowTheirParents) {
  GameObject* parent = world().createObject("parent");
  parent->transform().setLocalRotation(90);
  parent->transform().setLocalScale({2, 2, 1});
  GameObject* child = world().createObject("child", parent);
  // The parent's scale doubles the offset to (2, 0) and its quarter turn takes that to (0, 2).
  // With a world size of 2 the box spans y from 1 to 3, hence the probes at 2.9 and 3.1.
  child->transform().setLocalPosition({1, 0, 0});  // world (0, 2)
  auto* box = child->addComponent<BoxCollider2D>();  // world size 2
  EXPECT_TRUE(box->overlapPoint({0, 2.9f}));
  EXPECT_FALSE(box->overlapPoint({0, 3.1f}));
  parent->transform().setLocalPosition({10, 0, 0});
  EXPECT_TRUE(box->overlapPoint({10, 2.9f}));
  EXPECT_FALSE(box->overlapPoint({0, 2.9f}));
  // Geometry set while out of the world is picked up on the way back.
  child->setActive(false);
  // Out of the world a collider has no shape, and its bounds are an empty Rect.
  EXPECT_EQ(box->bounds(), Rect{});
  box->setSize({0.5f, 0.5f});
  child->setActive(true);
  // The new size is doubled by the parent to 1, so the box now spans y from 1.5 to 2.5: 2.9 is out
  // and 2.4 is in.
  EXPECT_FALSE(box->overlapPoint({10, 2.9f}));
  EXPECT_TRUE(box->overlapPoint({10, 2.4f}));
}

TEST_F(PhysicsQueries, DegenerateGeometryLeavesNoShapeAndNoCrash) {
  GameObject* go = world().createObject("flat");
  auto* poly = go->addComponent<PolygonCollider2D>();
  auto* box = go->addComponent<BoxCollider2D>();
  auto* circle = go->addComponent<CircleCollider2D>();
  auto* line = go->addComponent<EdgeCollider2D>();
  poly->setPoints({{0, 0}, {1, 1}, {2, 2}});
  // Zero width but 3 tall: with any thickness left it would hold the probe at (0, 1) below.
  box->setSize({0, 3});
  circle->setRadius(0);
  line->setPoints({{0, 0}, {0, 0}, {1e-4f, 0}});  // collapses to one point: a dot at the origin
  frames(2);
  EXPECT_EQ(Physics2D::overlapPointAll({0, 1}).size(), 0u);            // where the box would be
  EXPECT_EQ(Physics2D::overlapCircleAll({1, 1}, 0.05f).size(), 0u);   // on the polygon's line
  // The flat polygon, the flat box and the zero-radius circle all pass through the origin too, so
  // this also shows that none of them left a shape.
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), line);
  // A scale of zero (a pop-in tween starts there) flattens everything; growing back restores it.
  poly->setPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  go->transform().setLocalScale({0, 0, 1});
  frames(2);
  EXPECT_EQ(Physics2D::overlapPointAll({0.5f, 0.5f}).size(), 0u);
  go->transform().setLocalScale({1, 1, 1});
  // No frame runs after the scale is restored, so the query has to rebuild the shape itself. The
  // one hit is the polygon, now a 2 by 2 square; the box and the circle still have no size.
  EXPECT_EQ(Physics2D::overlapPointAll({0.5f, 0.5f}).size(), 1u);
}

TEST_F(PhysicsQueries, CollidersLoadFromSceneFiles) {
  nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
    {"name": "box", "position": [1, 0], "components": [
      {"type": "BoxCollider2D", "size": [2, 1], "offset": [0, 1], "isTrigger": true}]},
    {"name": "circle", "position": [5, 0], "components": [{"type": "CircleCollider2D", "radius": 0.25}]},
    {"name": "poly", "position": [-5, 0], "components": [
      {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]},
    {"name": "line", "position": [0, -5], "components": [
      {"type": "EdgeCollider2D", "points": [[0, 0], [3, 0]], "edgeRadius": 0.5, "enabled": false}]}
  ]})");
  LoadResult res = SceneLoader::build(doc, "colliders.json", world(), nullptr);
  // Stops the test here on failure, since the lookups below dereference what find returns.
  ASSERT_TRUE(res.ok()) << res.error;
  auto* box = world().find("box")->getComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->size(), Vec2(2, 1));
  EXPECT_EQ(box->offset(), Vec2(0, 1));
  EXPECT_EQ(box->typeName(), "BoxCollider2D");
  EXPECT_FLOAT_EQ(world().find("circle")->getComponent<CircleCollider2D>()->radius(), 0.25f);
  EXPECT_EQ(world().find("poly")->getComponent<PolygonCollider2D>()->points().size(), 3u);
  auto* line = world().find("line")->getComponent<EdgeCollider2D>();
  EXPECT_FLOAT_EQ(line->edgeRadius(), 0.5f);
  EXPECT_FALSE(line->inPhysicsWorld());
  // The box spans x from 0 to 2 and y from 0.5 to 1.5, so this point near its top right corner is
  // inside only if position, size and offset were all read.
  EXPECT_EQ(nameOf(Physics2D::overlapPoint({1.9f, 1.4f})), "box");
  EXPECT_EQ(nameOf(Physics2D::overlapPoint({-4.8f, 0.2f})), "poly");
  // On the line's path, but the line was loaded disabled and so has no body; that leaves three for
  // the count below.
  EXPECT_EQ(Physics2D::overlapPoint({1, -5}), nullptr);
  EXPECT_EQ(eng->physics().bodyCount(), 3);

  // A file that fails part-way leaves no body behind.
  nlohmann::json bad = nlohmann::json::parse(R"({"objects": [
    {"name": "ok", "components": [{"type": "CircleCollider2D"}]},
    {"name": "broken", "components": [{"type": "BoxCollider2D", "size": "big"}]}
  ]})");
  // The first object is valid and the second has a string where a size belongs. The error must
  // name that key, and the body count must stay at 3, so the valid object may not linger either.
  LoadResult failed = SceneLoader::build(bad, "bad.json", world(), nullptr);
  EXPECT_FALSE(failed.ok());
  EXPECT_NE(failed.error.find("size"), std::string::npos) << failed.error;
  frames(1);
  EXPECT_EQ(eng->physics().bodyCount(), 3);
}
