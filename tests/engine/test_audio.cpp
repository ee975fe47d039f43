// Audio sources and the listener on the silent backend (what headless runs and tests hear), and the
// mixer backend on SDL's dummy driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/object/world.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::TempDir;

namespace {

// A 16-bit PCM mono WAV of `seconds` of a quiet tone.
void writeWav(const std::string& path, double seconds, int rate = 8000) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The header sizes below derive from this count: 0.5 s at 8000 Hz is 4000 frames, or 8000 bytes
  // of 16-bit samples.
  auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
  // Writes the low `bytes` bytes of v, lowest first, as WAV requires. Doing it byte by byte keeps
  // the file independent of the machine's byte order.
  auto put = [](std::ofstream& o, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  std::ofstream o(path, std::ios::binary);
  o << "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining headers plus the
  // samples, so 8036 for 4000 frames.
  put(o, 36 + frames * 2, 4);
  o << "WAVEfmt ";
  put(o, 16, 4);
  put(o, 1, 2);         // PCM
  put(o, 1, 2);         // mono
  put(o, rate, 4);
  put(o, rate * 2, 4);  // byte rate
  put(o, 2, 2);         // block align
  put(o, 16, 2);        // bits
  o << "data";
  put(o, frames * 2, 4);
  // The cast through an unsigned 16-bit type keeps the bit pattern of negative samples for the
  // shifts in put.
  for (std::uint32_t i = 0; i < frames; ++i)
    put(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i * 0.3))), 2);
}

class AudioTest : public EngineTest {
 protected:
  // Replaces the base SetUp instead of extending it, because the engine has to start with this
  // content directory. The files are written before they are loaded.
  void SetUp() override {
    engine::registerEngineComponents(engine::ComponentRegistry::global());
    writeWav(dir.file("sfx/half.wav"), 0.5);
    writeWav(dir.file("sfx/tick.wav"), 0.1);
    EngineConfig cfg;
    cfg.contentDir = dir.path();
    start(cfg);
    half = Assets::get().load<AudioClip>("sfx/half.wav");
    tick = Assets::get().load<AudioClip>("sfx/tick.wav");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both clips
    // without checking them.
    ASSERT_TRUE(half && tick);
  }
  // The clip is set after the component has been added and enabled, so play-on-awake finds nothing
  // to play and the source stays quiet until play() is called.
  AudioSource* source(const std::string& name, std::shared_ptr<AudioClip> clip, GameObject* parent = nullptr) {
    auto* s = world().createObject(name, parent)->addComponent<AudioSource>();
    s->setClip(std::move(clip));
    return s;
  }
  AudioSystem& audio() { return eng->audio(); }

  TempDir dir;
  std::shared_ptr<AudioClip> half, tick;
};

constexpr float kFrame = 0.02f;  // headless frames are 1/50 s

// Points SDL at an audio driver for one scope and puts the old choice back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // Copied into a string at once, because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    // An empty old_ stands for a variable that was not set, so it is removed rather than set to an
    // empty text.
    if (old_.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

}  // namespace

TEST_F(AudioTest, PlayPauseUnpauseStopAndRestart) {
  AudioSource* s = source("Music", half);
  EXPECT_FALSE(s->isPlaying()) << "no clip plays before play() when it was set after enabling";
  s->play();
  EXPECT_TRUE(s->isPlaying());
  // Ten frames of 0.02 s put the position at 0.2 s, the value the pause has to keep.
  frames(10);
  EXPECT_NEAR(s->time(), 10 * kFrame, 1e-4);

  s->pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  frames(30);  // longer than what is left of the clip: a paused sound does not run out
  EXPECT_NEAR(s->time(), 10 * kFrame, 1e-4);
  s->pause();  // pausing twice keeps the first pause's position
  s->unPause();
  EXPECT_TRUE(s->isPlaying());
  // Five frames on top of the paused 0.2 s give 0.3 s. The 30 paused frames must not count.
  frames(5);
  EXPECT_NEAR(s->time(), 15 * kFrame, 1e-4);

  s->play();  // from the start again
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0, 1e-6);
  frames(5);
  EXPECT_NEAR(s->time(), 5 * kFrame, 1e-4);

  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(s->isPaused());
  // stop() resets the position exactly to 0, unlike pause(), and gives up the voice, which is why
  // unPause() has nothing to resume.
  EXPECT_EQ(s->time(), 0);
  s->unPause();  // nothing to carry on
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio().voiceCount(), 0);
}

// At 0.6 s a 0.5 s clip has wrapped to 0.1 s when looping. Otherwise it has ended, its position
// reads 0 and its voice is released.
TEST_F(AudioTest, NonLoopingClipEndsLoopingClipWraps) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    AudioSource* s = source("Sfx", half);
    s->setLoop(loop);
    s->play();
    frames(20);  // 0.4 s of a 0.5 s clip
    EXPECT_TRUE(s->isPlaying());
    frames(10);  // 0.6 s
    EXPECT_EQ(s->isPlaying(), loop);
    EXPECT_NEAR(s->time(), loop ? 0.1f : 0.0f, 1e-3);
    EXPECT_EQ(audio().voiceCount(), loop ? 1 : 0);
    // voiceCount() covers the whole audio system, so a pass must not leave a voice behind for the
    // next one.
    s->stop();
  }
}

// Goes through the ways a source can lose its object or be switched off, directly or through its
// parent. Each must leave no voice behind.
TEST_F(AudioTest, SourceStopsWhenItsObjectGoesAway) {
  struct Case {
    const char* what;
    std::function<void(World&, GameObject* parent, AudioSource*)> act;
  };
  const Case cases[] = {
      {"object deactivated", [](World&, GameObject*, AudioSource* s) { s->gameObject()->setActive(false); }},
      {"parent deactivated", [](World&, GameObject* p, AudioSource*) { p->setActive(false); }},
      {"component disabled", [](World&, GameObject*, AudioSource* s) { s->setEnabled(false); }},
      {"object destroyed", [](World& w, GameObject*, AudioSource* s) { w.destroy(s->gameObject()); }},
      {"parent destroyed", [](World& w, GameObject* p, AudioSource*) { w.destroy(p); }},
      {"component destroyed", [](World& w, GameObject*, AudioSource* s) { w.destroy(s); }},
  };
  for (const Case& c : cases) {
    GameObject* parent = world().createObject("Parent");
    AudioSource* s = source("Loop", half, parent);
    // A looping sound cannot end by itself, so a voice count of 0 can only come from the action
    // under test.
    s->setLoop(true);
    s->play();
    // The actions may destroy the source or its parent, and the raw pointers would then dangle. A
    // Ref tests false once its target is gone, so these are used after the action.
    Ref<AudioSource> ref(s);
    Ref<GameObject> parentRef(parent);
    c.act(world(), parent, s);
    frames(1);
    EXPECT_EQ(audio().voiceCount(), 0) << c.what;
    if (ref) {
      EXPECT_FALSE(ref->isPlaying()) << c.what;
    }
    // In the cases that spare the parent it is removed here, together with the source below it, so
    // the next case starts from an empty scene.
    if (parentRef) world().destroy(parentRef.get());
    frames(1);
  }
  // A clip is heard only from an active source.
  AudioSource* s = source("Idle", half);
  s->gameObject()->setActive(false);
  // play() on a source of an inactive object must have no effect.
  s->play();
  EXPECT_FALSE(s->isPlaying());
}

// Play-on-awake is on by default: nothing here turns it on, yet the source starts when it is
// enabled with a clip in place. Setting the clip alone does not start it.
TEST_F(AudioTest, PlayOnAwakeStartsOnEveryEnable) {
  AudioSource* s = world().createObject("Jingle")->addComponent<AudioSource>();
  s->setClip(half);
  EXPECT_FALSE(s->isPlaying());
  s->gameObject()->setActive(false);
  s->gameObject()->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  // Moves the position to 0.1 s, so that the 0 checked below proves a restart and not a continued
  // sound.
  frames(5);
  s->setEnabled(false);
  s->setEnabled(true);
  EXPECT_NEAR(s->time(), 0, 1e-6) << "re-enabling starts the clip over";

  s->setPlayOnAwake(false);
  s->gameObject()->setActive(false);
  s->gameObject()->setActive(true);
  EXPECT_FALSE(s->isPlaying());
}

// The output volume is the source's volume times the listener's, or 0 when muted: 0.8 * 0.5 = 0.4,
// then 0.2 * 0.5 = 0.1. Changes must reach a sound that is already playing.
TEST_F(AudioTest, VolumeMuteAndListenerReachThePlayingSound) {
  AudioSource* s = source("Voice", half);
  s->setLoop(true);
  s->setVolume(0.8f);
  s->play();
  EXPECT_FLOAT_EQ(s->outputVolume(), 0.8f);

  AudioListener::setVolume(0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
  EXPECT_FLOAT_EQ(s->outputVolume(), 0.4f);
  s->setVolume(0.2f);
  EXPECT_FLOAT_EQ(s->outputVolume(), 0.1f);

  s->setMute(true);
  EXPECT_FLOAT_EQ(s->outputVolume(), 0.0f);
  EXPECT_TRUE(s->isPlaying()) << "a muted source keeps playing";
  s->setMute(false);
  EXPECT_FLOAT_EQ(s->outputVolume(), 0.1f);

  AudioSource* later = source("Later", tick);  // started after the change: hears it too
  later->play();
  EXPECT_FLOAT_EQ(later->outputVolume(), 0.5f);

  struct Case { float in, out; };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Both setters keep the volume within 0 to 1. NaN needs its own case because comparisons with it
  // are false, so a plain range check could let it through.
  for (Case c : {Case{1.7f, 1.0f}, Case{-0.3f, 0.0f}, Case{nan, 0.0f}, Case{0.25f, 0.25f}}) {
    s->setVolume(c.in);
    EXPECT_FLOAT_EQ(s->volume(), c.out) << c.in;
    AudioListener::setVolume(c.in);
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.out) << c.in;
  }

  // The last case left the static listener volume at 0.25, so 1.0 here shows that starting an
  // engine resets it.
  start(EngineConfig{});
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f) << "a new engine starts at full volume";
}

TEST_F(AudioTest, OneShotsPlayOverTheMainSound) {
  AudioSource* s = source("Button", half);
  s->setVolume(0.5f);
  s->play();
  s->playOneShot(tick);
  s->playOneShot(tick, 0.5f);
  // One voice for the main sound and one for each one-shot. One-shots do not replace the main
  // sound or each other.
  EXPECT_EQ(audio().voiceCount(), 3);
  // Only the main sound is left after 0.2 s, and isPlaying() follows that sound.
  frames(10);  // the 0.1 s ticks are over, the main sound is not
  EXPECT_EQ(audio().voiceCount(), 1);
  EXPECT_TRUE(s->isPlaying());

  s->playOneShot(tick);
  s->stop();
  EXPECT_EQ(audio().voiceCount(), 0) << "stop() silences one-shots too";
  EXPECT_FALSE(s->isPlaying());
}

// Scene fields are in place before the source is enabled, so playOnAwake starts the music during
// loading, without a play() call or a frame.
TEST_F(AudioTest, SceneFilesSetTheFields) {
  std::filesystem::create_directories(dir.file("scenes"));
  std::ofstream(dir.file("scenes/Sound.json")) << R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "sfx/half.wav", "volume": 0.3,
                                      "loop": true, "playOnAwake": true, "mute": true}]},
    {"name": "Click", "components": [{"type": "AudioSource", "clip": "sfx/tick.wav", "playOnAwake": false}]}
  ]})";
  ASSERT_TRUE(world().loadScene("Sound"));
  auto* music = world().find("Music")->getComponent<AudioSource>();
  auto* click = world().find("Click")->getComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  EXPECT_TRUE(music->loop());
  EXPECT_TRUE(music->mute());
  // Compares pointers: the scene must get the very clip that SetUp loaded.
  EXPECT_EQ(music->clip(), half) << "the same file is one cached clip";
  EXPECT_FALSE(click->isPlaying());
  EXPECT_FLOAT_EQ(click->clip()->length(), 0.1f);

  struct Case { const char* component; const char* message; };
  const Case bad[] = {
      {R"({"type": "AudioSource", "clip": "sfx/none.wav"})", "asset not found: sfx/none.wav"},
      {R"({"type": "AudioSource", "clip": "scenes/Sound.json"})", "not a WAV or Ogg"},
      {R"({"type": "AudioSource", "volume": "loud"})", "volume"},
      {R"({"type": "AudioSource", "loop": 1})", "loop"},
  };
  for (const Case& c : bad) {
    // Wraps the single component in a minimal scene, so the fault lies in that component. The
    // table covers a missing file, a file that is not a sound, and fields of the wrong type, such
    // as 1 for a bool.
    auto doc = nlohmann::json::parse(std::string(R"({"objects": [{"name": "Bad", "components": [)") + c.component + "]}]}");
    LoadResult r = SceneLoader::build(doc, "Bad.json", world(), nullptr);
    EXPECT_FALSE(r.ok()) << c.component;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << "got: " << r.error;
  }
}

// A driver name SDL does not know makes opening the device fail. The system must then switch to
// silent playback, so play() still gives a voice that counts as playing.
TEST(AudioSystemBackends, NoDeviceFallsBackToSilentPlayback) {
  AudioDriver driver("no-such-driver");
  AudioSystem sys(false);
  EXPECT_TRUE(sys.silent());
  TempDir dir;
  writeWav(dir.file("a.wav"), 0.1);
  std::string err;
  auto clip = AudioClip::loadFile(dir.file("a.wav"), err);
  ASSERT_TRUE(clip) << err;
  EXPECT_TRUE(sys.isPlaying(sys.play(clip, 1.0f, false))) << "the silent backend still plays";
}

TEST(AudioSystemBackends, MixerPlaysPausesAndEndsOnTheDummyDevice) {
  AudioDriver driver("dummy");  // never the developer's speakers
  TempDir dir;
  writeWav(dir.file("long.wav"), 0.5, 44100);
  writeWav(dir.file("blip.wav"), 0.05, 22050);
  AudioSystem sys(false);
  // Without a device the system is silent and the checks on decoded sound below cannot hold, so
  // the test is skipped rather than failed.
  if (sys.silent()) GTEST_SKIP() << "no SDL audio device, not even the dummy one";

  std::string err;
  auto clip = AudioClip::loadFile(dir.file("long.wav"), err);
  ASSERT_TRUE(clip) << err;
  // Decoded samples exist only because the mixer is already open, so the system has to be built
  // before the clips are loaded.
  ASSERT_NE(clip->chunk(), nullptr);
  EXPECT_NEAR(clip->length(), 0.5, 0.001);
  auto blip = AudioClip::loadFile(dir.file("blip.wav"), err);
  ASSERT_TRUE(blip) << err;
  EXPECT_NEAR(blip->length(), 0.05, 0.001) << "resampled to the device rate, same length";

  VoiceId v = sys.play(clip, 0.8f, true);
  // 0 is the id that stands for no voice, so it is ruled out before the id is used.
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(sys.isPlaying(v));
  sys.pause(v);
  EXPECT_TRUE(sys.isPaused(v));
  sys.resume(v);
  EXPECT_TRUE(sys.isPlaying(v));
  sys.setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(sys.outputVolume(v), 0.4f);

  // The device runs in real time: wait (bounded) for the short clip to finish.
  VoiceId b = sys.play(blip, 1.0f, false);
  ASSERT_NE(b, 0u);
  // Waits at most 300 * 10 ms = 3 s for a 0.05 s clip, so a stuck device fails the test instead of
  // hanging it.
  for (int i = 0; i < 300 && sys.isPlaying(b); ++i) SDL_Delay(10);
  EXPECT_FALSE(sys.isPlaying(b));
  EXPECT_TRUE(sys.isPlaying(v)) << "the looping sound goes on";

  sys.stop(v);
  EXPECT_FALSE(sys.isPlaying(v));
  // The finished short clip must have released its voice too, or the count would be 1.
  EXPECT_EQ(sys.voiceCount(), 0);
}
