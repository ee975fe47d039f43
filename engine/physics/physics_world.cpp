#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace engine {

namespace {

constexpr float kWeld = b2_linearSlop;  // polygon corners closer than this are one corner
constexpr float kMinArea = 1e-6f;       // square world units; thinner pieces are dropped
constexpr float kFarCast = 1e5f;        // an "infinite" ray, refined on the hit fixture
constexpr float kTinyDirection = 1e-6f;  // shorter directions mean "what holds the origin"

Collider2D* colliderOf(b2Body* b) { return reinterpret_cast<Collider2D*>(b->GetUserData().pointer); }
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Brings a shape into the form Box2D accepts without asserting, or returns false to drop it.
bool sanitize(ColliderShape& s) {
  for (int i = 0; i < s.count; ++i) if (!finite(s.points[i])) return false;
  switch (s.kind) {
    case ColliderShape::Kind::Circle:
      return std::isfinite(s.radius) && s.radius > 0;
    case ColliderShape::Kind::Edge:
      return (s.points[1] - s.points[0]).sqrLength() >= kWeld * kWeld * 0.25f;
    case ColliderShape::Kind::Polygon: {
      // Box2D welds corners closer than half a slop and asserts on what is left: weld harder first.
      std::array<Vec2, ColliderShape::kMaxPoints> kept{};
      int n = 0;
      for (int i = 0; i < s.count; ++i) {
        bool unique = true;
        for (int k = 0; k < n && unique; ++k) unique = (s.points[i] - kept[k]).sqrLength() >= kWeld * kWeld;
        if (unique) kept[n++] = s.points[i];
      }
      if (n < 3) return false;
      float area = 0;
      for (int i = 0; i < n; ++i) area += Vec2::cross(kept[i], kept[(i + 1) % n]);
      if (std::fabs(area) * 0.5f < kMinArea) return false;
      s.points = kept;
      s.count = n;
      return true;
    }
  }
  return false;
}

b2Fixture* createFixture(b2Body* body, const ColliderShape& s) {
  b2FixtureDef def;
  def.isSensor = true;  // positions come from transforms; the solver never pushes anything
  def.density = 0;
  def.friction = 0;
  switch (s.kind) {
    case ColliderShape::Kind::Circle: {
      b2CircleShape c;
      c.m_p = toB2(s.points[0]);
      c.m_radius = s.radius;
      def.shape = &c;
      return body->CreateFixture(&def);
    }
    case ColliderShape::Kind::Edge: {
      b2EdgeShape e;
      e.SetTwoSided(toB2(s.points[0]), toB2(s.points[1]));
      def.shape = &e;
      return body->CreateFixture(&def);
    }
    case ColliderShape::Kind::Polygon: {
      b2Vec2 v[ColliderShape::kMaxPoints];
      for (int i = 0; i < s.count; ++i) v[i] = toB2(s.points[i]);
      b2PolygonShape p;
      p.Set(v, s.count);
      def.shape = &p;
      return body->CreateFixture(&def);
    }
  }
  return nullptr;
}

// Collects into a vector kept by the caller (a query per new fixture allocates nothing), from
// Box2D's world and from the resting colliders' own tree alike.
class FixtureSink : public b2QueryCallback {
 public:
  FixtureSink(std::vector<b2Fixture*>& out, const b2DynamicTree* tree = nullptr) : out_(out), tree_(tree) {}
  bool ReportFixture(b2Fixture* f) override {
    out_.push_back(f);
    return true;
  }
  bool QueryCallback(int32 proxyId) {  // the resting tree's proxies hold their fixture
    out_.push_back(static_cast<b2Fixture*>(tree_->GetUserData(proxyId)));
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
  const b2DynamicTree* tree_;
};

// The box of a fixture where its body is now (a resting body has no broad-phase proxy to ask).
b2AABB boxOf(const b2Fixture* f) {
  b2AABB box;
  f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);  // every shape here has one child
  return box;
}

class ClosestRay : public b2RayCastCallback {
 public:
  using Order = bool (*)(const Collider2D*, const Collider2D*);
  ClosestRay(Order before, const b2DynamicTree* tree) : before_(before), tree_(tree) {}
  b2Fixture* best = nullptr;
  float fraction = 1;
  b2Vec2 normal{0, 0};
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2& n, float frac) override {
    if (!best || frac < fraction || (frac == fraction && before_(colliderOf(f->GetBody()), colliderOf(best->GetBody())))) {
      best = f;
      fraction = frac;
      normal = n;
    }
    return frac;
  }
  // The same cast over the resting colliders' tree.
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* f = static_cast<b2Fixture*>(tree_->GetUserData(proxyId));
    b2RayCastOutput out;
    if (!f->RayCast(&out, input, 0)) return input.maxFraction;
    b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
    return ReportFixture(f, point, out.normal, out.fraction);
  }

 private:
  Order before_;
  const b2DynamicTree* tree_;
};

}  // namespace

// ---- lifetime ----

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))), restTree_(std::make_unique<b2DynamicTree>()) {
  world_->SetAllowSleeping(false);     // a sleeping pair stops updating its contact
  world_->SetContinuousPhysics(false);  // transforms teleport bodies; time of impact means nothing here
}

PhysicsWorld::~PhysicsWorld() {
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    Collider2D* c = colliderOf(b);
    c->body_ = nullptr;
    c->physics_ = nullptr;
    c->fixtures_.clear();
    c->restProxies_.clear();
    c->built_.clear();
    c->inWorld_ = false;
    c->shapeDirty_ = true;
  }
  world_.reset();
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

int PhysicsWorld::contactCount() const { return world_->GetContactCount(); }

// ---- membership ----

b2Body* PhysicsWorld::createBody(Collider2D& c, Vec2 position, float angle) {
  b2BodyDef def;
  def.type = b2_dynamicBody;  // a contact needs one non-static body; every collider has one
  def.gravityScale = 0;
  def.allowSleep = false;
  def.enabled = !c.restsBetweenSteps();  // a resting collider's fixtures live in restTree_ instead
  def.fixedRotation = true;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  def.position = toB2(position);
  def.angle = angle;
  return world_->CreateBody(&def);
}

void PhysicsWorld::attach(Collider2D& c) {
  if (world_->IsLocked()) {
    log::error("{} on '{}' enabled during a physics step: ignored", c.typeName(), c.gameObject()->name());
    return;
  }
  if (!c.body_) {
    Vec3 p = c.transform().position();
    c.body_ = createBody(c, {p.x, p.y}, c.transform().rotation() * kDeg2Rad);
    c.physics_ = this;
    c.id_ = nextId_++;
    c.shapeDirty_ = true;
  } else if (c.restsBetweenSteps()) {
    // Its fixtures go back into restTree_ in sync, unless they are rebuilt first.
  } else if (!c.body_->IsEnabled()) {
    c.body_->SetEnabled(true);
  }
  c.inWorld_ = true;
  c.recheckAll_ = true;  // its pairs were forgotten while it was out
  sync(c);
}

void PhysicsWorld::detach(Collider2D& c) {
  if (!c.body_) return;
  if (world_->IsLocked()) {
    log::error("{} on '{}' disabled during a physics step: ignored", c.typeName(), c.gameObject()->name());
    return;
  }
  if (c.restsBetweenSteps()) removeRestProxies(c, 0);
  else c.body_->SetEnabled(false);
  c.inWorld_ = false;
  forgetPairs(c.id_);
}

void PhysicsWorld::release(Collider2D& c) {
  if (!c.body_) return;
  if (world_->IsLocked()) {
    log::error("{} destroyed during a physics step: its body leaks", c.typeName());
    return;
  }
  removeRestProxies(c, 0);
  world_->DestroyBody(c.body_);
  c.body_ = nullptr;
  c.physics_ = nullptr;
  c.fixtures_.clear();
  c.built_.clear();
  c.inWorld_ = false;
  c.shapeDirty_ = true;
  forgetPairs(c.id_);
}

void PhysicsWorld::forgetPairs(std::uint64_t id) {
  std::erase_if(touching_, [id](const Pair& p) { return p.first == id || p.second == id; });
  std::erase_if(restTouching_, [id](const Touch& t) { return t.key.first == id || t.key.second == id; });
}

// ---- transforms and fixtures ----

void PhysicsWorld::sync(Collider2D& c) {
  if (!c.body_ || !c.inWorld_ || !c.gameObject() || world_->IsLocked()) return;
  const Transform& t = c.transform();
  Vec2 scale = t.lossyScale().xy();
  if (c.shapeDirty_ || !(scale == c.builtScale_)) rebuildFixtures(c, scale);
  else if (c.appendPending_) appendFixtures(c, scale);
  addRestProxies(c);  // a resting collider back in the world
  Vec2 p = t.position().xy();
  float angle = t.rotation() * kDeg2Rad;
  if (!finite(p) || !std::isfinite(angle)) return;  // a broken transform keeps the last good place
  const b2Transform& xf = c.body_->GetTransform();
  if (xf.p.x != p.x || xf.p.y != p.y || c.body_->GetAngle() != angle) {
    b2Vec2 moved = toB2(p) - xf.p;
    c.body_->SetTransform(toB2(p), angle);
    for (size_t i = 0; i < c.restProxies_.size(); ++i) restTree_->MoveProxy(c.restProxies_[i], boxOf(c.fixtures_[i]), moved);
    c.recheckAll_ = true;
  }
}

void PhysicsWorld::addRestProxies(Collider2D& c) {
  if (!c.restsBetweenSteps()) return;
  for (size_t i = c.restProxies_.size(); i < c.fixtures_.size(); ++i)
    c.restProxies_.push_back(restTree_->CreateProxy(boxOf(c.fixtures_[i]), c.fixtures_[i]));
}

void PhysicsWorld::removeRestProxies(Collider2D& c, size_t from) {
  while (c.restProxies_.size() > from) {
    restTree_->DestroyProxy(c.restProxies_.back());
    c.restProxies_.pop_back();
  }
}

void PhysicsWorld::rebuildFixtures(Collider2D& c, Vec2 scale) {
  scratch_.clear();
  c.buildShapes(scale, scratch_);
  size_t valid = 0;
  for (ColliderShape& s : scratch_) if (sanitize(s)) scratch_[valid++] = s;
  scratch_.resize(valid);
  // Keep the fixtures of the unchanged front part (a growing line only appends).
  size_t keep = 0;
  while (keep < c.built_.size() && keep < scratch_.size() && c.built_[keep] == scratch_[keep]) ++keep;
  if (c.fixtures_.size() > 16 && keep < c.fixtures_.size() / 2) {
    // Box2D recomputes the mass over all fixtures for each one destroyed: a redrawn long line would
    // cost the square of its length. A fresh body costs its length.
    b2Body* fresh = createBody(c, fromB2(c.body_->GetPosition()), c.body_->GetAngle());
    removeRestProxies(c, 0);
    world_->DestroyBody(c.body_);
    c.body_ = fresh;
    c.fixtures_.clear();
    keep = 0;
  }
  removeRestProxies(c, std::min(keep, c.restProxies_.size()));
  while (c.fixtures_.size() > keep) {
    c.body_->DestroyFixture(c.fixtures_.back());  // newest first: Box2D keeps them at the list head
    c.fixtures_.pop_back();
  }
  for (size_t i = keep; i < scratch_.size(); ++i) c.fixtures_.push_back(createFixture(c.body_, scratch_[i]));
  addRestProxies(c);
  c.built_.assign(scratch_.begin(), scratch_.end());
  c.builtScale_ = scale;
  c.shapeDirty_ = false;
  c.appendPending_ = false;
  c.recheckAll_ = true;
}

void PhysicsWorld::appendFixtures(Collider2D& c, Vec2 scale) {
  scratch_.clear();
  if (!c.appendShapes(scale, scratch_)) {
    rebuildFixtures(c, scale);
    return;
  }
  const size_t from = c.fixtures_.size();
  if (!c.recheckAll_) c.newFixturesFrom_ = std::min(c.newFixturesFrom_, from);
  for (ColliderShape& s : scratch_) {
    if (!sanitize(s)) continue;
    c.fixtures_.push_back(createFixture(c.body_, s));
    c.built_.push_back(s);
  }
  addRestProxies(c);
  c.appendPending_ = false;
}

void PhysicsWorld::syncAll() {
  live_.clear();
  restingLive_ = 0;
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    Collider2D* c = colliderOf(b);
    if (!c->inWorld_) continue;
    live_.push_back(c);
    restingLive_ += c->restsBetweenSteps();
  }
  for (Collider2D* c : live_) sync(*c);
}

void PhysicsWorld::updateRestingTouches() {
  if (restingLive_ > 0) {
    // A collider that moved or was rebuilt may have left any of its resting pairs: find them again.
    for (Collider2D* c : live_) {
      if (!c->recheckAll_) continue;
      const std::uint64_t id = c->id_;
      std::erase_if(restTouching_, [id](const Touch& t) { return t.key.first == id || t.key.second == id; });
    }
    for (Collider2D* c : live_) {
      size_t from = c->recheckAll_ ? 0 : c->newFixturesFrom_;
      for (size_t i = from; i < c->fixtures_.size(); ++i) findRestingTouches(*c, c->fixtures_[i]);
    }
  }
  for (Collider2D* c : live_) {
    c->recheckAll_ = false;
    c->newFixturesFrom_ = c->fixtures_.size();
  }
}

void PhysicsWorld::findRestingTouches(Collider2D& c, b2Fixture* f) {
  // A resting fixture meets the others in Box2D's tree, and other resting colliders (if there are
  // any besides its own) in restTree_; any other fixture only needs restTree_.
  const bool rests = c.restsBetweenSteps();
  const b2AABB box = boxOf(f);
  found_.clear();
  FixtureSink sink(found_, restTree_.get());
  if (rests) world_->QueryAABB(&sink, box);
  if (!rests || restingLive_ > 1) restTree_->Query(&sink, box);
  for (b2Fixture* g : found_) {
    Collider2D* other = colliderOf(g->GetBody());
    if (other == &c || other->gameObject() == c.gameObject()) continue;  // an object does not touch itself
    Collider2D* a = &c;
    Collider2D* b = other;
    if (a->id_ > b->id_) std::swap(a, b);
    Pair key{a->id_, b->id_};
    auto at = std::lower_bound(restTouching_.begin(), restTouching_.end(), key,
                               [](const Touch& t, const Pair& k) { return t.key < k; });
    if (at != restTouching_.end() && at->key == key) continue;  // already touching: nothing to test
    if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, c.body_->GetTransform(), other->body_->GetTransform()))
      restTouching_.insert(at, Touch{key, a, b});
  }
}

// ---- the step ----

void PhysicsWorld::step(float dt) {
  syncAll();
  world_->Step(dt, 1, 1);  // sensors only: the solver has nothing to iterate on
  updateRestingTouches();

  // Touching pairs now, with a trigger flag and the colliders to call back.
  std::vector<Touch> now(restTouching_.begin(), restTouching_.end());
  for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
    if (!k->IsTouching()) continue;
    Collider2D* a = colliderOf(k->GetFixtureA()->GetBody());
    Collider2D* b = colliderOf(k->GetFixtureB()->GetBody());
    if (a == b || a->gameObject() == b->gameObject()) continue;  // an object does not touch itself
    if (a->id_ > b->id_) std::swap(a, b);
    now.push_back({{a->id_, b->id_}, a, b});
  }
  std::sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  now.erase(std::unique(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }), now.end());

  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> began;
  std::vector<Pair> touching;
  touching.reserve(now.size());
  for (const Touch& t : now) {
    touching.push_back(t.key);
    if (std::binary_search(touching_.begin(), touching_.end(), t.key)) continue;
    if (t.a->isTrigger() || t.b->isTrigger()) began.emplace_back(t.a, t.b);
  }
  touching_ = std::move(touching);

  // Deliver outside Box2D, from handles: a callback may destroy objects or change colliders.
  auto live = [](const Ref<Collider2D>& r) {
    Collider2D* c = r.get();
    return c && !c->isPendingDestroy() && c->gameObject() && !c->gameObject()->isPendingDestroy() && c->inPhysicsWorld();
  };
  auto deliver = [](GameObject* go, Collider2D* other) {
    std::vector<Ref<Component>> comps;
    comps.reserve(go->components().size());
    for (const auto& comp : go->components()) comps.emplace_back(comp.get());
    for (const auto& r : comps)
      if (Component* comp = r.get()) comp->onTriggerEnter2D(other);
  };
  // A pair whose collider left the world (destroyed, disabled, deactivated) in an earlier callback
  // is skipped. Once a pair is under way both sides hear it, whatever the first side's callbacks
  // destroy: destruction completes at the end of the frame, so everything is still there.
  for (const auto& [ra, rb] : began) {
    if (!live(ra) || !live(rb)) continue;
    deliver(ra->gameObject(), rb.get());
    if (ra && rb) deliver(rb->gameObject(), ra.get());
  }
}

// ---- queries ----

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point) {
  std::vector<Collider2D*> out;
  if (!finite(point)) return out;
  syncAll();
  std::vector<b2Fixture*> found;
  FixtureSink q(found, restTree_.get());
  b2AABB box;
  box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
  box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
  world_->QueryAABB(&q, box);
  restTree_->Query(&q, box);
  for (b2Fixture* f : found)
    if (f->TestPoint(toB2(point))) out.push_back(colliderOf(f->GetBody()));
  std::sort(out.begin(), out.end(), &PhysicsWorld::queryBefore);
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2 centre, float radius) {
  std::vector<Collider2D*> out;
  if (!finite(centre) || !std::isfinite(radius)) return out;
  radius = std::max(radius, 0.0f);
  syncAll();
  std::vector<b2Fixture*> found;
  FixtureSink q(found, restTree_.get());
  b2AABB box;
  box.lowerBound = {centre.x - radius - 1e-4f, centre.y - radius - 1e-4f};
  box.upperBound = {centre.x + radius + 1e-4f, centre.y + radius + 1e-4f};
  world_->QueryAABB(&q, box);
  restTree_->Query(&q, box);
  b2CircleShape circle;
  circle.m_p = toB2(centre);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  for (b2Fixture* f : found) {
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      if (b2TestOverlap(&circle, 0, shape, child, identity, f->GetBody()->GetTransform())) {
        out.push_back(colliderOf(f->GetBody()));
        break;
      }
    }
  }
  std::sort(out.begin(), out.end(), &PhysicsWorld::queryBefore);
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance) {
  RaycastHit2D hit;
  if (!finite(origin) || !finite(direction) || std::isnan(distance)) return hit;
  // Colliders holding the origin come first, as a click on them expects.
  std::vector<Collider2D*> inside = overlapPointAll(origin);  // also syncs the bodies
  float len = direction.length();
  Vec2 dir = len > kTinyDirection ? direction / len : Vec2{};
  if (!inside.empty()) {
    hit.collider = inside.front();
    hit.point = origin;
    hit.normal = -dir;
    return hit;
  }
  if (len <= kTinyDirection || !(distance > 0)) return hit;

  float reach = std::min(distance, kFarCast);
  ClosestRay ray(&PhysicsWorld::queryBefore, restTree_.get());
  world_->RayCast(&ray, toB2(origin), toB2(origin + dir * reach));
  b2RayCastInput cast;
  cast.p1 = toB2(origin);
  cast.p2 = toB2(origin + dir * reach);
  cast.maxFraction = 1;
  restTree_->RayCast(&ray, cast);
  if (!ray.best) return hit;
  float d = ray.fraction * reach;
  b2Vec2 normal = ray.normal;

  // Cast again on the hit fixture alone over a short segment: a far end point costs precision.
  b2RayCastInput in;
  in.p1 = toB2(origin);
  in.p2 = toB2(origin + dir * (d + 1.0f));
  in.maxFraction = 1;
  float refined = d + 1.0f;
  for (int32 child = 0; child < ray.best->GetShape()->GetChildCount(); ++child) {
    b2RayCastOutput o;
    if (ray.best->RayCast(&o, in, child) && o.fraction * (d + 1.0f) < refined) {
      refined = o.fraction * (d + 1.0f);
      normal = o.normal;
    }
  }
  if (refined <= d + 1.0f - 1e-6f) d = refined;
  hit.collider = colliderOf(ray.best->GetBody());
  hit.distance = d;
  hit.point = origin + dir * d;
  hit.normal = fromB2(normal);
  return hit;
}

bool PhysicsWorld::queryBefore(const Collider2D* a, const Collider2D* b) {
  float za = a->transform().position().z, zb = b->transform().position().z;
  return za != zb ? za < zb : a->id_ < b->id_;
}

}  // namespace engine
