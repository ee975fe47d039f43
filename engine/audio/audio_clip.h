// A sound loaded from content: WAV or OGG.
//
// With the mixer open the file is decoded into samples for playback (SDL2_mixer); without it
// (headless, no device) only the headers are read, so length() is still right and sources on the
// silent backend end on time.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  // Loads `path` for the backend that is up now. nullptr with `err` naming the file on failure.
  static std::shared_ptr<AudioClip> loadFile(const std::string& path, std::string& err);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }  // file name without folder and extension
  float length() const { return static_cast<float>(seconds_); }  // seconds
  // Format of the samples as held: the device's when decoded, the file's for a header-only clip.
  int frequency() const { return frequency_; }  // sample frames per second
  int channels() const { return channels_; }
  Mix_Chunk* chunk() const { return chunk_; }  // decoded samples; nullptr for a header-only clip

 private:
  AudioClip() = default;
  std::string name_;
  double seconds_ = 0;
  int frequency_ = 0, channels_ = 0;
  Mix_Chunk* chunk_ = nullptr;  // owned
};

PI_DECLARE_ASSET(AudioClip)

template <> struct AssetLoader<AudioClip> {
  static std::shared_ptr<AudioClip> load(const std::string& fullPath, const nlohmann::json& spec, std::string& err) {
    return AudioClip::loadFile(fullPath, err);
  }
};

}  // namespace engine
