// The 2D physics world: one Box2D world (no gravity) holding a body per enabled collider, the
// per-step contact bookkeeping, and the queries behind Physics2D.
//
// Positions are driven by transforms, never by the solver: before each step every body is moved to
// its object's world transform. After the step the touching pairs are compared with the previous
// step's; each new pair with a trigger among the two is a contact begin, delivered once the step is
// over (so callbacks may destroy objects or change colliders). Comparing sets, not listening to
// Box2D's begin callbacks, keeps a collider whose fixtures are rebuilt (a growing line) from firing
// again while it stays in touch.
//
// Colliders that rest between steps (the drawn line: many fixtures that never move) are kept out
// of Box2D's broad phase (their bodies are disabled there), so their fixtures never pair with each
// other nor make Box2D contacts; their fixtures sit in a tree of the world's own (restTree_), which
// the queries search too, and the world keeps their touching pairs itself. A new fixture is tested
// against what its box overlaps; a collider that moved or was rebuilt loses its resting pairs and
// has them found again from its fixtures. Nothing else changes what a resting collider touches, so
// a step costs what changed, not the line's length.
//
// Main thread only. Not copyable; owned by the Engine.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

class b2Body;
class b2DynamicTree;
class b2Fixture;
class b2World;

namespace engine {

class ComponentRegistry;
class Collider2D;
struct RaycastHit2D;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();  // colliders still alive lose their bodies and read as not in the world
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step of `dt` seconds: sync bodies, step Box2D, deliver new contacts. Called by Engine.
  void step(float dt);

  // ---- queries (bodies are synced to their transforms first; ties go to the lower z, then the older collider) ----
  // Closest collider along the ray within `distance`; a collider holding the origin is hit at distance 0
  // with the reversed direction as normal. A zero direction asks what holds the origin.
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity());
  std::vector<Collider2D*> overlapPointAll(Vec2 point);                  // ascending z, then oldest first
  std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius);  // ascending z, then oldest first

  // ---- collider membership (called by Collider2D) ----
  void attach(Collider2D& c);   // creates or re-enables its body
  void detach(Collider2D& c);   // disables its body; its pairs are forgotten
  void release(Collider2D& c);  // destroys its body
  // Moves one collider's body to its transform and rebuilds its fixtures when needed.
  void sync(Collider2D& c);

  int bodyCount() const;         // bodies in the Box2D world, enabled or not (for tests and stats)
  int touchingPairCount() const { return static_cast<int>(touching_.size()); }  // after the last step
  int contactCount() const;      // Box2D's contacts (fixture pairs with overlapping boxes), for tests and stats

 private:
  using Pair = std::pair<std::uint64_t, std::uint64_t>;  // collider ids, lower first
  struct Touch {
    Pair key;
    Collider2D* a;  // the collider of key.first
    Collider2D* b;
  };
  void syncAll();
  b2Body* createBody(Collider2D& c, Vec2 position, float angle);
  void rebuildFixtures(Collider2D& c, Vec2 scale);
  void appendFixtures(Collider2D& c, Vec2 scale);  // only the shapes added since the last build
  void forgetPairs(std::uint64_t id);
  // A resting collider's fixtures into restTree_ (those that have no proxy yet), or out of it from
  // fixture `from` on.
  void addRestProxies(Collider2D& c);
  void removeRestProxies(Collider2D& c, size_t from);
  // The resting colliders' touching pairs, brought up to date after the step's syncs.
  void updateRestingTouches();
  // Adds the pairs that fixture f of c starts (with a resting collider on either side).
  void findRestingTouches(Collider2D& c, b2Fixture* f);
  // Query order: lower z first, then the older collider, so results do not depend on Box2D's tree.
  static bool queryBefore(const Collider2D* a, const Collider2D* b);

  std::unique_ptr<b2World> world_;
  std::vector<Pair> touching_;  // sorted; the pairs touching after the last step
  std::uint64_t nextId_ = 1;
  std::vector<ColliderShape> scratch_;  // reused by rebuilds
  std::vector<Touch> restTouching_;     // sorted by key: touching pairs with a resting collider
  std::unique_ptr<b2DynamicTree> restTree_;  // the resting colliders' fixtures (user data: the fixture)
  std::vector<Collider2D*> live_;       // colliders in the world, as of the last syncAll
  int restingLive_ = 0;                 // how many of them rest between steps
  std::vector<b2Fixture*> found_;       // reused by the resting pairs' queries
};


}  // namespace engine
