// A sound file's format and length read from its headers, without decoding: WAV (RIFF) and Ogg Vorbis.
// Used when no mixer is open (headless runs) so clips still know how long they play.
#pragma once
#include <istream>
#include <string>

namespace engine {

struct SoundFileInfo {
  int sampleRate = 0;   // frames per second
  int channels = 0;
  double seconds = 0;   // length of the sound
};

// Reads `in` from its start; the format is told by the first bytes, not the file name.
// Returns false with `err` ("<name>: reason") when the data is not a readable WAV or Ogg Vorbis.
bool readSoundFileInfo(std::istream& in, const std::string& name, SoundFileInfo& out, std::string& err);
// The same for a file on disk.
bool readSoundFileInfo(const std::string& path, SoundFileInfo& out, std::string& err);

}  // namespace engine
