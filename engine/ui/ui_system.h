#pragma once
#include <SDL.h>

#include <string>
namespace engine {
class ComponentRegistry;
// STUB: the UI helper replaces this file, keeping these calls.
class UiSystem {
 public:
  void processPointer();
  void onTextInput(const std::string&) {}
  void onKey(SDL_Keycode) {}
};
void registerUiComponents(ComponentRegistry& reg);
}  // namespace engine
