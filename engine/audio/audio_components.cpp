// The audio components.
#include "engine/engine_components.h"

#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"

namespace engine {

// Only volume has its own setter, because a bound member pointer would store the loaded number
// without a range check. The other fields are bound straight to private members, which the friend
// declaration in AudioSource allows.
void registerAudioComponents(ComponentRegistry& reg) {
  if (reg.find(typeid(AudioSource))) return;  // fields would be listed twice
  reg.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip_)
      .setter("volume", [](AudioSource& s, const nlohmann::json& j, LoadContext& ctx) {
        float v = 1;
        // A value that cannot be read leaves volume_ as it was.
        if (!FieldCodec<float>::read(j, v, ctx)) return false;
        s.volume_ = std::isnan(v) ? 0.0f : clamp01(v);  // a NaN is silence
        return true;
      })
      .field("loop", &AudioSource::loop_)
      .field("playOnAwake", &AudioSource::playOnAwake_)
      .field("mute", &AudioSource::mute_)
      .method("Play", &AudioSource::play)
      .method("Pause", &AudioSource::pause)
      .method("UnPause", &AudioSource::unPause)
      .method("Stop", &AudioSource::stop);
}

}  // namespace engine
