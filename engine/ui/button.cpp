#include "engine/ui/button.h"

#include "engine/object/game_object.h"

namespace engine {

void Button::addListener(std::function<void()> fn) {
  if (fn) listeners_.push_back(std::move(fn));
}

void Button::click() {
  if (!interactable_ || !isActiveAndEnabled() || isPendingDestroy()) return;
  std::string who = "button '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'";
  // Copies: a call may add listeners, or clear them, while they run.
  std::vector<UiCall> calls = onClick_;
  std::vector<std::function<void()>> listeners = listeners_;
  runUiCalls(calls, who);
  for (auto& fn : listeners) fn();
}

}  // namespace engine
