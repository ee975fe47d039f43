/*
 * Forwards a component's routines and delayed calls to the scheduler of its world, passing the
 * component as owner, and turns changes of the enabled flag into hook calls. gameObject_ is null
 * until GameObject::attach sets it: the scheduling methods skip their work then, while transform()
 * and world() need it set. onEnableCalled_ is shared with GameObject and World, which also fire
 * these hooks, and keeps onEnable and onDisable paired.
 */
#include "engine/object/component.h"

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/object/game_object.h"
#include "engine/object/scheduler.h"
#include "engine/object/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return *gameObject_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Before awake or on an inactive object only the flag changes; attach or propagateActive reads
  // it later.
  if (!gameObject_ || !awakened_ || !gameObject_->activeInHierarchy()) return;
  // The mark is set before the hook, so an onEnable that disables its own component gets onDisable
  // at once.
  if (e && !onEnableCalled_) { onEnableCalled_ = true; onEnable(); }
  if (!e && onEnableCalled_) { onEnableCalled_ = false; onDisable(); }
}

std::string Component::typeName() const { return type_ ? type_->name() : shortTypeName(typeid(*this)); }

RoutineHandle Component::startRoutine(Routine r) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    log::warn("routine not started: {} on '{}' is inactive", typeName(), gameObject_ ? gameObject_->name() : "?");
    return {};
  }
  return world().scheduler().start(this, std::move(r));
}
void Component::stopRoutine(RoutineHandle h) { if (gameObject_) world().scheduler().stop(h); }
void Component::stopAllRoutines() { if (gameObject_) world().scheduler().stopAll(this); }

// A negative rate marks the call as one-shot.
void Component::invoke(const std::string& m, float delay) { if (gameObject_) world().scheduler().invoke(this, m, delay, -1); }
void Component::invokeRepeating(const std::string& m, float delay, float rate) {
  if (gameObject_) world().scheduler().invoke(this, m, delay, rate);
}
void Component::cancelInvoke(const std::string& m) { if (gameObject_) world().scheduler().cancelInvoke(this, m); }
void Component::cancelInvoke() { cancelInvoke(std::string()); }
bool Component::isInvoking(const std::string& m) const { return gameObject_ && world().scheduler().isInvoking(this, m); }

}  // namespace engine
