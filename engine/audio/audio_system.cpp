#include "engine/audio/audio_system.h"
namespace engine {
void registerAudioComponents(ComponentRegistry&) {}
}  // namespace engine
