#include "engine/platform/platform.h"
namespace engine {
Platform::Platform(const EngineConfig&) {}
void Platform::update() {}
}  // namespace engine
