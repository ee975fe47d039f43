#pragma once
namespace engine {
class ComponentRegistry;
class UiSystem {
 public:
  void processPointer();
};
void registerUiComponents(ComponentRegistry& reg);
}  // namespace engine
