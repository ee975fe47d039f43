// Animator: plays the states of an AnimatorController on its object and the objects below it.
//
// Each frame (AnimationSystem::update, right after tweens) an enabled animator on an active object
// advances every layer by Time::deltaTime() × speed (real time with unscaledTime), fires the
// clip events it passed, takes the first transition that holds (bool parameters, exit time), and
// writes the pose of every layer's current state (later layers win on the same property).
// A disabled animator writes nothing and keeps its place; enabled again, it resumes from there.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/track_binding.h"
#include "engine/object/component.h"

namespace engine {

class ComponentRegistry;

class Animator : public Component {
 public:
  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  // Replaces the controller: parameters take its defaults, every layer enters its default state.
  void setController(std::shared_ptr<AnimatorController> c);
  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s > 0 ? s : 0; }  // 1 = normal; 0 holds the pose
  bool unscaledTime() const { return unscaledTime_; }
  void setUnscaledTime(bool u) { unscaledTime_ = u; }

  // Enters `state` of `layer` at normalizedTime (0 = the beginning); the next update plays on from
  // there. An unknown state or layer is logged and changes nothing.
  void play(const std::string& state, int layer = 0, float normalizedTime = 0);
  void setBool(const std::string& name, bool value);  // unknown names are logged once
  bool getBool(const std::string& name) const;        // false for unknown names
  std::string currentState(int layer = 0) const;      // "" without a controller
  // Seconds into the state / clip duration. Non-looping clips stop at 1; looping ones go on
  // counting (2.5 = halfway through the third loop).
  float normalizedTime(int layer = 0) const;
  // Enabled and active with a controller, and some layer loops or has not reached its clip's end.
  bool isPlaying() const;

  // One animation step; called by AnimationSystem.
  void tick();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend void registerAnimationComponents(ComponentRegistry& reg);
  struct LayerRun {
    int state = -1;
    double time = 0;           // seconds into the state (not wrapped for looping clips)
    bool justEntered = true;   // events at the entry time fire on the next step
    std::uint64_t serial = 0;  // changes on every state entry: events stop when it does
    std::vector<std::vector<TrackBinding>> bindings;  // [state][track]
  };

  bool ready();  // sets up the runtime for the current controller; false without one
  void enter(int layer, int state, double time);
  void advance(int layer, double dt);
  void checkTransitions(int layer);
  void fireEvents(int layer, double from, double to, bool inclusive);
  void writePose();
  const AnimationClip& clipOf(int layer) const;
  bool validLayer(int layer, const char* what) const;

  std::shared_ptr<AnimatorController> controller_;
  float speed_ = 1;
  bool unscaledTime_ = false;

  const AnimatorController* readyFor_ = nullptr;
  std::vector<bool> params_;
  std::vector<LayerRun> layers_;
  std::vector<std::string> reported_;  // unknown parameters and unanswered events, logged once
};


}  // namespace engine
