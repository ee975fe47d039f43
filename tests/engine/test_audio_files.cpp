// Clip lengths read from WAV and Ogg Vorbis headers (what the silent backend plays by).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_file_info.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// Gives v as `bytes` bytes, lowest first, the order both WAV and Ogg use: le(8000, 2) is 0x40
// 0x1F.
std::string le(std::uint64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// A body of odd length gets a padding byte that the size field does not count: "abc" is stored as
// size 3 and four bytes. A non-zero claimedSize replaces the true size, to build files whose
// header is wrong.
std::string chunk(const std::string& id, const std::string& body, std::uint32_t claimedSize = 0) {
  std::string pad = body.size() % 2 ? std::string(1, '\0') : std::string();
  return id + le(claimedSize ? claimedSize : body.size(), 4) + body + pad;
}

std::string fmt(int channels, int rate, int bits = 16) {
  // Bytes per frame over all channels: 4 for 16-bit stereo, giving a byte rate of 176400 at 44100
  // Hz.
  int block = channels * bits / 8;
  return chunk("fmt ", le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(bits, 2));
}

std::string samples(int channels, int frames) { return std::string(static_cast<size_t>(channels * frames * 2), '\x11'); }

std::string riff(const std::string& chunks) { return "RIFF" + le(4 + chunks.size(), 4) + "WAVE" + chunks; }

// One Ogg page holding `body` (lacing values for a single packet or packet tail).
std::string oggPage(std::uint64_t granule, std::uint32_t serial, std::uint32_t seq, const std::string& body) {
  // A packet's length is the sum of its lacing values, and a value below 255 ends it: 600 bytes
  // become 255, 255, 90. An exact multiple of 255 needs a closing 0. The count has to fit one
  // byte, which limits a body to 65024 bytes.
  std::string lacing(body.size() / 255, '\xFF');
  lacing += static_cast<char>(body.size() % 255);
  // The flag 0x02 marks the first page of a stream. The checksum is left at 0, so these pages are
  // accepted only as long as the reader does not verify it.
  return "OggS" + std::string(1, '\0') + std::string(1, seq == 0 ? '\x02' : '\0') + le(granule, 8) + le(serial, 4) +
         le(seq, 4) + le(0, 4) + static_cast<char>(lacing.size()) + lacing + body;
}

std::string vorbisId(int channels, int rate) {
  return "\x01vorbis" + le(0, 4) + static_cast<char>(channels) + le(rate, 4) + std::string(12, '\0') + "\xB8\x01";
}

// A page header without its body: five lacing values of 255 promise 1275 bytes. Placed inside
// audio data, it tempts a reader that looks only for "OggS".
std::string fakePage(std::uint64_t granule, std::uint32_t serial) {
  return "OggS" + std::string(2, '\0') + le(granule, 8) + le(serial, 4) + le(9, 4) + le(0, 4) + '\x05' + std::string(5, '\xFF');
}

// Passes a fixed name, which the error messages must begin with. The info is returned even on
// failure and means something only when ok is true.
SoundFileInfo read(const std::string& bytes, std::string& err, bool& ok) {
  std::istringstream in(bytes);
  SoundFileInfo info;
  ok = readSoundFileInfo(in, "clip.wav", info, err);
  return info;
}

}  // namespace

TEST(SoundFileInfo, ReadsLengthsFromWavAndOggHeaders) {
  struct Case {
    const char* what;
    std::string bytes;
    double seconds;
    int rate, channels;
  };
  const std::uint32_t serial = 0x5EED;
  // A WAV length is the data size over the byte rate: 8000 / 16000 = 0.5 s. A Vorbis length is the
  // last valid granule over the sample rate: 88200 / 44100 = 2 s. A granule of all ones means no
  // packet ends on that page, so the earlier 11025 counts. Believing the fake page would give
  // about 125 s instead of 0.5.
  const Case cases[] = {
      {"mono 8 kHz", riff(fmt(1, 8000) + chunk("data", samples(1, 4000))), 0.5, 8000, 1},
      {"stereo 44.1 kHz", riff(fmt(2, 44100) + chunk("data", samples(2, 11025))), 0.25, 44100, 2},
      {"no samples", riff(fmt(1, 8000) + chunk("data", "")), 0.0, 8000, 1},
      {"odd-sized chunk padded before fmt", riff(chunk("LIST", "abc") + fmt(1, 8000) + chunk("data", samples(1, 800))), 0.1, 8000, 1},
      {"data before fmt", riff(chunk("data", samples(1, 1600)) + fmt(1, 16000)), 0.1, 16000, 1},
      {"data chunk claims more than the file holds", riff(fmt(1, 8000) + chunk("data", samples(1, 4000), 0xFFFFFFFF)), 0.5, 8000, 1},
      {"vorbis, three pages",
       oggPage(0, serial, 0, vorbisId(2, 44100)) + oggPage(44100, serial, 1, std::string(600, 'a')) +
           oggPage(88200, serial, 2, std::string(300, 'b')),
       2.0, 44100, 2},
      {"vorbis, last page ends no packet",
       oggPage(0, serial, 0, vorbisId(1, 22050)) + oggPage(11025, serial, 1, std::string(100, 'a')) +
           oggPage(~std::uint64_t(0), serial, 2, std::string(255, 'c')),
       0.5, 22050, 1},
      // Audio bytes that look like a page header whose body would run past the end of the file.
      {"vorbis, capture pattern inside audio data",
       oggPage(0, serial, 0, vorbisId(1, 8000)) +
           oggPage(4000, serial, 1, "xx" + fakePage(999999, serial) + "yy"),
       0.5, 8000, 1},
  };
  for (const Case& c : cases) {
    std::string err;
    bool ok = false;
    SoundFileInfo info = read(c.bytes, err, ok);
    ASSERT_TRUE(ok) << c.what << ": " << err;
    EXPECT_NEAR(info.seconds, c.seconds, 1e-9) << c.what;
    EXPECT_EQ(info.sampleRate, c.rate) << c.what;
    EXPECT_EQ(info.channels, c.channels) << c.what;
  }
}

TEST(SoundFileInfo, RefusesDamagedFilesNamingThem) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  // The cut Vorbis case keeps 40 bytes: 27 of page header, one lacing value, and only 12 of the 30
  // bytes of the identification packet.
  const Case cases[] = {
      {"empty", "", "not a WAV or Ogg"},
      {"text", "just some words, not a sound", "not a WAV or Ogg"},
      {"RIFF of another kind", "RIFF" + le(4, 4) + "AVI ", "not a WAV or Ogg"},
      {"no chunks", riff(""), "no format chunk"},
      {"no data", riff(fmt(1, 8000)), "no data chunk"},
      {"short fmt", riff(chunk("fmt ", le(1, 2) + le(1, 2)) + chunk("data", "ab")), "too short"},
      {"zero channels", riff(fmt(0, 8000) + chunk("data", "ab")), "zero"},
      {"ogg cut short", "OggS" + std::string(10, '\0'), "damaged"},
      {"ogg but not vorbis", oggPage(0, 1, 0, "OpusHead" + std::string(30, '\0')), "not Vorbis"},
      {"vorbis header cut short",
       oggPage(0, 1, 0, vorbisId(1, 8000)).substr(0, 40), "too short"},
  };
  for (const Case& c : cases) {
    std::string err;
    bool ok = true;
    read(c.bytes, err, ok);
    EXPECT_FALSE(ok) << c.what;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": got " << err;
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // the file name.
    EXPECT_EQ(err.rfind("clip.wav: ", 0), 0u) << c.what << ": got " << err;
  }
}

// No AudioSystem is created here, so the clip gets its length from the header alone, 2000 / 8000 =
// 0.25 s, and chunk() stays null.
TEST(SoundFileInfo, HeaderOnlyClipsLoadWithoutTheMixer) {
  TempDir dir;
  std::ofstream(dir.file("ding.wav"), std::ios::binary) << riff(fmt(1, 8000) + chunk("data", samples(1, 2000)));
  std::ofstream(dir.file("broken.wav"), std::ios::binary) << "RIFF";

  std::string err;
  auto clip = AudioClip::loadFile(dir.file("ding.wav"), err);
  ASSERT_TRUE(clip) << err;
  EXPECT_EQ(clip->name(), "ding");
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
  EXPECT_EQ(clip->chunk(), nullptr);

  for (const char* name : {"broken.wav", "missing.wav"}) {
    // Cleared so that the message of the first file cannot pass for that of the second.
    err.clear();
    EXPECT_FALSE(AudioClip::loadFile(dir.file(name), err)) << name;
    EXPECT_NE(err.find(dir.file(name)), std::string::npos) << err;
  }
}
