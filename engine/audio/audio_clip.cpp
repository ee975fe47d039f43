#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "engine/audio/sound_file_info.h"
#include "engine/core/frame_probe.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::string& path, std::string& err) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::filesystem::path(path).stem().string();

  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) == 0) {
    // No mixer open: the silent backend only needs the length.
    SoundFileInfo info;
    if (!readSoundFileInfo(path, info, err)) return nullptr;
    clip->seconds_ = info.seconds;
    clip->frequency_ = info.sampleRate;
    clip->channels_ = info.channels;
    return clip;
  }

  {
    FrameProbe::Scope probe(FrameProbe::Decode);
    clip->chunk_ = Mix_LoadWAV(path.c_str());
  }
  if (!clip->chunk_) {
    err = path + ": " + Mix_GetError();
    return nullptr;
  }
  // The mixer converts to the device format, so the length follows from the device's frame size.
  int frameBytes = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
  clip->frequency_ = freq;
  clip->channels_ = channels;
  clip->seconds_ = frameBytes > 0 ? static_cast<double>(clip->chunk_->alen) / (double(frameBytes) * freq) : 0.0;
  return clip;
}

// Freeing after the mixer closed is fine: Mix_FreeChunk only scans channels that are still open.
AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace engine
