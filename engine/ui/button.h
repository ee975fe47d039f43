// A clickable UI element. A click is a press and a release both over the button (the topmost
// raycast target under the pointer belongs to it); the UI system detects it. While pressed the
// button's subtree is drawn darker. Inactive or non-interactable buttons do nothing.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/ui/ui_call.h"

namespace engine {

class ComponentRegistry;

class Button : public Component {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool v) { interactable_ = v; }

  // Code listeners, run after the file's calls, in the order added.
  void addListener(std::function<void()> fn);
  void removeAllListeners() { listeners_.clear(); }
  // The file's calls ({"target", "component", "method", "arg"}).
  const std::vector<UiCall>& onClickCalls() const { return onClick_; }

  // Runs the click: the file's calls, then the listeners. Nothing when not interactable or not
  // active and enabled. Safe when a listener destroys the button or loads another scene.
  void click();
  // Held down by the pointer, which is still over it (the UI system sets it each frame).
  bool isPressed() const { return pressed_; }

 private:
  friend void registerUiComponents(ComponentRegistry& reg);
  friend class UiSystem;
  bool interactable_ = true;
  std::vector<UiCall> onClick_;
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace engine
