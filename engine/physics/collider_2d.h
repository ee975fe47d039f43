// Base of the 2D colliders: the shape an object occupies for trigger contacts and queries.
//
// Each collider gets its own Box2D body (dynamic, no gravity, sensor fixtures; a resting one, see
// restsBetweenSteps, is kept out of Box2D's broad phase) that follows the object's world
// transform: the position and rotation are copied before each physics step, and the fixtures are
// rebuilt when the lossy scale or the geometry changed. A collider is in the physics world while
// it is enabled on an active object.
//
// A contact begins when two colliders of different objects start to touch and at least one of them
// is a trigger; every component of both objects then gets onTriggerEnter2D(other collider), after
// the physics step.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/physics/collider_shape.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool t) { isTrigger_ = t; }
  Vec2 offset() const { return offset_; }  // local units, before the object's scale
  void setOffset(Vec2 o);

  // World-space box around the shapes, as they are now: Rect{} when not in the physics world, a
  // zero-size box at the object when it has no shape.
  Rect bounds() const;
  // True when the world point lies inside one of the shapes (edges of no width contain nothing).
  bool overlapPoint(Vec2 world) const;
  // The object whose components hear this collider's contacts.
  GameObject* attachedObject() const { return gameObject(); }

  // True while the collider has a body in the physics world.
  bool inPhysicsWorld() const { return body_ != nullptr && inWorld_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // The collider's shapes in the body's frame: `scale` is the object's lossy scale, to be applied to
  // the offset and the local geometry. Degenerate pieces may be left out or are dropped later.
  virtual void buildShapes(Vec2 scale, std::vector<ColliderShape>& out) const = 0;
  // Geometry setters call this so the fixtures are rebuilt before the next step or query.
  void markShapeDirty() { shapeDirty_ = true; }
  // Shapes were only added at the end: before the next step or query, appendShapes gives the new
  // ones and only those get fixtures. A collider that cannot say returns false, and is rebuilt.
  void markShapesAppended() { appendPending_ = true; }
  virtual bool appendShapes(Vec2 /*scale*/, std::vector<ColliderShape>& /*out*/) const { return false; }
  // True for a collider of many fixtures that stays where it is (the drawn line): Box2D neither
  // places its fixtures again at every step nor pairs them with each other; the physics world
  // keeps its contacts itself, testing only fixtures that are new or moved, so a step costs the
  // same however many fixtures it already has.
  virtual bool restsBetweenSteps() const { return false; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;   // set while a body exists
  b2Body* body_ = nullptr;            // owned through physics_
  std::vector<b2Fixture*> fixtures_;  // parallel to built_
  std::vector<int> restProxies_;      // a resting collider's proxies in the world's own tree, parallel to fixtures_
  std::vector<ColliderShape> built_;  // the shapes the fixtures were made from
  Vec2 builtScale_{};
  std::uint64_t id_ = 0;              // stable pair key; never reused, unlike addresses
  bool inWorld_ = false;
  bool shapeDirty_ = true;
  bool appendPending_ = false;
  // Since the last step's contact pass: everything changed (moved, rebuilt, entered the world), or
  // only the fixtures from newFixturesFrom_ on are new.
  bool recheckAll_ = true;
  size_t newFixturesFrom_ = 0;
  bool isTrigger_ = false;
  Vec2 offset_{};
};

}  // namespace engine
