#include "engine/ui/ui_system.h"
namespace engine {
void UiSystem::processPointer() {}
void registerUiComponents(ComponentRegistry&) {}
}  // namespace engine
