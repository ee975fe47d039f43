#include "engine/audio/sound_file_info.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint64_t le64(const unsigned char* p) { return le32(p) | (std::uint64_t(le32(p + 4)) << 32); }

std::uint64_t streamSize(std::istream& in) {
  in.clear();
  in.seekg(0, std::ios::end);
  auto end = in.tellg();
  return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

// Reads `n` bytes at `pos`; fewer when the stream ends first.
std::vector<unsigned char> readAt(std::istream& in, std::uint64_t pos, std::size_t n) {
  std::vector<unsigned char> buf(n);
  in.clear();
  in.seekg(static_cast<std::streamoff>(pos));
  in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(n));
  buf.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return buf;
}

bool fail(std::string& err, const std::string& name, const std::string& why) {
  err = name + ": " + why;
  return false;
}

// RIFF/WAVE: walk the chunks for "fmt " and "data"; the length is the data size over the byte rate.
bool readWav(std::istream& in, std::uint64_t size, const std::string& name, SoundFileInfo& out, std::string& err) {
  bool haveFmt = false, haveData = false;
  std::uint32_t byteRate = 0;
  std::uint64_t dataBytes = 0;
  std::uint64_t pos = 12;
  while (pos + 8 <= size && !(haveFmt && haveData)) {
    auto head = readAt(in, pos, 8);
    if (head.size() < 8) break;
    std::uint32_t chunkSize = le32(&head[4]);
    std::uint64_t body = pos + 8;
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      auto fmt = readAt(in, body, 16);
      if (chunkSize < 16 || fmt.size() < 16) return fail(err, name, "WAV format chunk is too short");
      out.channels = le16(&fmt[2]);
      out.sampleRate = static_cast<int>(le32(&fmt[4]));
      byteRate = le32(&fmt[8]);
      haveFmt = true;
    } else if (std::memcmp(head.data(), "data", 4) == 0) {
      // Streamed or truncated files claim more data than they hold: count what is there.
      dataBytes = std::min<std::uint64_t>(chunkSize, size - body);
      haveData = true;
    }
    pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  if (!haveFmt) return fail(err, name, "WAV has no format chunk");
  if (!haveData) return fail(err, name, "WAV has no data chunk");
  if (out.channels <= 0 || out.sampleRate <= 0 || byteRate == 0)
    return fail(err, name, "WAV format chunk has zero channels, sample rate or byte rate");
  out.seconds = static_cast<double>(dataBytes) / byteRate;
  return true;
}

// Ogg Vorbis: the rate is in the first packet (the identification header); the length is the
// granule position (samples per channel) of the stream's last page.
bool readOgg(std::istream& in, std::uint64_t size, const std::string& name, SoundFileInfo& out, std::string& err) {
  auto first = readAt(in, 0, 27 + 255 + 30);
  if (first.size() < 27 || first[4] != 0) return fail(err, name, "Ogg page header is damaged");
  std::size_t segs = first[26];
  std::size_t bodyAt = 27 + segs;
  if (first.size() < bodyAt + 30) return fail(err, name, "Ogg file is too short");
  const unsigned char* id = &first[bodyAt];
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return fail(err, name, "Ogg stream is not Vorbis");
  out.channels = id[11];
  out.sampleRate = static_cast<int>(le32(id + 12));
  if (out.channels == 0 || out.sampleRate <= 0) return fail(err, name, "Vorbis header has zero channels or sample rate");
  std::uint32_t serial = le32(&first[14]);

  // A page is at most 27 + 255 + 255 * 255 bytes, so the last one starts within this tail.
  constexpr std::uint64_t kTail = 27 + 255 + 255 * 255 + 16;
  std::uint64_t tailAt = size > kTail ? size - kTail : 0;
  auto tail = readAt(in, tailAt, static_cast<std::size_t>(size - tailAt));
  for (std::size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
    const unsigned char* p = &tail[i];
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0 || le32(p + 14) != serial) continue;
    std::uint64_t granule = le64(p + 6);
    if (granule == ~std::uint64_t(0)) continue;  // a page on which no packet ends
    std::size_t n = p[26];
    if (i + 27 + n > tail.size()) continue;
    std::size_t bodyLen = 0;
    for (std::size_t s = 0; s < n; ++s) bodyLen += p[27 + s];
    if (i + 27 + n + bodyLen > tail.size()) continue;  // "OggS" inside audio data, not a page
    out.seconds = static_cast<double>(granule) / out.sampleRate;
    return true;
  }
  return fail(err, name, "Ogg file has no complete last page");
}

}  // namespace

bool readSoundFileInfo(std::istream& in, const std::string& name, SoundFileInfo& out, std::string& err) {
  out = {};
  std::uint64_t size = streamSize(in);
  auto magic = readAt(in, 0, 12);
  if (magic.size() >= 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 && std::memcmp(&magic[8], "WAVE", 4) == 0)
    return readWav(in, size, name, out, err);
  if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0) return readOgg(in, size, name, out, err);
  return fail(err, name, "not a WAV or Ogg Vorbis file");
}

bool readSoundFileInfo(const std::string& path, SoundFileInfo& out, std::string& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(err, path, "cannot open");
  return readSoundFileInfo(in, path, out, err);
}

}  // namespace engine
