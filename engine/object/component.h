// Base of all behaviour attached to a scene object.
//
// Lifecycle, called by the engine on the main thread:
//   awake        once, when the component exists on an object that is active in the hierarchy
//   onEnable     each time it becomes enabled and active (right after awake the first time)
//   start        once, before its first per-frame step
//   update       each frame while enabled and active
//   fixedUpdate  each fixed step while enabled and active
//   onTriggerEnter2D  a trigger contact of this object's collider began (also sent while disabled)
//   onApplicationPause(true/false), onApplicationQuit
//   onDisable    when it stops being enabled and active (also right before destruction)
//   onDestroy    once, at the end of the frame in which it was destroyed
#pragma once
#include <string>

#include "engine/object/component_type.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class World;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  // The world this component's object lives in: its scheduler and the engine's systems
  // (world().service<PrefsStore>()).
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;

  // Registered type name (as in scene files), or the C++ name when unregistered.
  std::string typeName() const;
  // The registered type this component was created as; null when its type is not registered.
  const ComponentType* componentType() const { return type_; }
  void setComponentType(const ComponentType* t) { type_ = t; }

  // ---- timed routines: owned by this component, stopped when it dies or its object deactivates ----
  RoutineHandle startRoutine(Routine r);
  void stopRoutine(RoutineHandle h);
  void stopAllRoutines();

  // ---- delayed calls of this component's own registered methods, by name, in game time ----
  void invoke(const std::string& method, float delay);
  void invokeRepeating(const std::string& method, float delay, float rate);
  void cancelInvoke(const std::string& method);
  void cancelInvoke();
  bool isInvoking(const std::string& method) const;

  // ---- lifecycle hooks ----
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter2D(Collider2D* other) {}
  virtual void onApplicationPause(bool paused) {}
  virtual void onApplicationQuit() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // true between onEnable and onDisable
};

}  // namespace engine
