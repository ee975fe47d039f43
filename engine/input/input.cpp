#include "engine/input/input.h"
namespace engine {
void InputSystem::beginFrame() {}
}  // namespace engine
