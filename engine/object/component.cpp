#include "engine/object/component.h"

#include "engine/app/engine.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (!gameObject_ || !awakened_ || !gameObject_->activeInHierarchy()) return;
  if (e && !onEnableCalled_) { onEnableCalled_ = true; onEnable(); }
  if (!e && onEnableCalled_) { onEnableCalled_ = false; onDisable(); }
}

std::string Component::typeName() const { return ComponentRegistry::global().nameOf(*this); }

RoutineHandle Component::startRoutine(Routine r) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    log::warn("routine not started: {} on '{}' is inactive", typeName(), gameObject_ ? gameObject_->name() : "?");
    return {};
  }
  return Engine::get().scheduler().start(this, std::move(r));
}
void Component::stopRoutine(RoutineHandle h) { if (Engine::has()) Engine::get().scheduler().stop(h); }
void Component::stopAllRoutines() { if (Engine::has()) Engine::get().scheduler().stopAll(this); }

void Component::invoke(const std::string& m, float delay) { Engine::get().scheduler().invoke(this, m, delay, -1); }
void Component::invokeRepeating(const std::string& m, float delay, float rate) { Engine::get().scheduler().invoke(this, m, delay, rate); }
void Component::cancelInvoke(const std::string& m) { if (Engine::has()) Engine::get().scheduler().cancelInvoke(this, m); }
void Component::cancelInvoke() { cancelInvoke(std::string()); }
bool Component::isInvoking(const std::string& m) const { return Engine::get().scheduler().isInvoking(this, m); }

}  // namespace engine
