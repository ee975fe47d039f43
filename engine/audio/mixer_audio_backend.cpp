/*
 * Maps voice ids onto SDL_mixer channels and follows each voice's position with a PlaybackClock.
 * voices_ holds the channel a voice was given, channelOwner_ the voice that was last given a
 * channel, and channelOf() accepts a channel only when both agree. Instances come only from
 * open(), and the destructor undoes its steps in reverse order.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Scales 0..1 to the mixer's integer range, rounding to nearest: 0.5 becomes 64 of 128.
int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& err) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    err = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  // OGG support is a plug-in of the mixer; WAV works without it.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) log::warn("audio: OGG support unavailable: {}", Mix_GetError());
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The message is copied before the shutdown calls below, which could replace it.
    err = std::string("mixer: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int got = Mix_AllocateChannels(kChannels);
  if (got != kChannels) log::warn("audio: {} mixer channels instead of {}", got, kChannels);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The device plays in wall-clock time, whatever the game clock does.
double MixerAudioBackend::now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

int MixerAudioBackend::channelOf(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return -1;
  int ch = it->second.channel;
  // If voice 5 ends on channel 2 and voice 9 then gets that channel, voice 5 still records 2 but
  // the owner is 9. The result is -1, so stopping voice 5 leaves voice 9 sounding.
  return ch >= 0 && ch < kChannels && channelOwner_[ch] == id ? ch : -1;
}

bool MixerAudioBackend::start(VoiceId id, const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = clip.chunk();
  if (!chunk) {
    log::warn("audio: clip '{}' has no samples to play", clip.name());
    return false;
  }
  stop(id);
  // The first -1 asks for any free channel; as the loop count, -1 repeats endlessly and 0 plays
  // once.
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) {
    // A channel past the end of channelOwner_ could not be tracked, so it is halted at once.
    if (ch >= 0) Mix_HaltChannel(ch);
    log::warn("audio: cannot play '{}': {}", clip.name(), Mix_GetError());
    return false;
  }
  // A channel keeps the volume set for its previous sound, so each start sets it anew.
  Mix_Volume(ch, mixerVolume(volume));
  channelOwner_[ch] = id;
  Voice& v = voices_[id];
  v.channel = ch;
  v.length = clip.length();
  v.loop = loop;
  v.clock.start(now());
  return true;
}

void MixerAudioBackend::pause(VoiceId id) {
  int ch = channelOf(id);
  if (ch < 0) return;
  Mix_Pause(ch);
  voices_[id].clock.pause(now());
}

void MixerAudioBackend::resume(VoiceId id) {
  int ch = channelOf(id);
  if (ch < 0) return;
  Mix_Resume(ch);
  voices_[id].clock.resume(now());
}

void MixerAudioBackend::stop(VoiceId id) {
  if (int ch = channelOf(id); ch >= 0) {
    Mix_HaltChannel(ch);
    channelOwner_[ch] = 0;
  }
  voices_.erase(id);
}

void MixerAudioBackend::setVolume(VoiceId id, float volume) {
  if (int ch = channelOf(id); ch >= 0) Mix_Volume(ch, mixerVolume(volume));
}

bool MixerAudioBackend::finished(VoiceId id) const {
  int ch = channelOf(id);
  // Mix_Playing also counts paused channels, so a paused voice is not finished.
  return ch < 0 || Mix_Playing(ch) == 0;
}

double MixerAudioBackend::position(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || finished(id)) return 0.0;
  return it->second.clock.position(now(), it->second.length, it->second.loop);
}

}  // namespace engine
