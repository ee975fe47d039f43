// Platform services as headless runs see them: install id, links, toast, reachability, screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/app/engine.h"
#include "engine/platform/install_id.h"
#include "engine/platform/platform.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::TempDir;

namespace {

// The rest of the EngineConfig keeps its defaults, so the results depend on the data directory
// alone.
EngineConfig withDataDir(const std::string& dir) {
  EngineConfig cfg;
  cfg.dataDir = dir;
  return cfg;
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string fileText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // A nullopt value removes the variable, which is a different state from setting it to "". The
  // old value is copied into a string first, because setenv may overwrite the storage getenv
  // points to.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Held as a bare pointer, so the name has to outlive the object; the string literals passed here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(InstallId, StableForOneDataDirDifferentAcrossDirs) {
  TempDir a, b;
  // Each Platform is a temporary that is gone at the end of its statement, so the second can agree
  // with the first only through what was left in the directory.
  std::string first = Platform(withDataDir(a.path())).deviceUniqueIdentifier();
  std::string again = Platform(withDataDir(a.path())).deviceUniqueIdentifier();
  std::string other = Platform(withDataDir(b.path())).deviceUniqueIdentifier();
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  EXPECT_EQ(fileText(a.file("install_id")), first + "\n");

  for (const std::string& id : {first, other}) {
    EXPECT_TRUE(isUuidText(id)) << id;
    // In the 8-4-4-4-12 layout the third group starts at index 8+1+4+1 = 14 and the fourth at
    // 14+4+1 = 19.
    EXPECT_EQ(id[14], '4') << "version 4: " << id;
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << "RFC 4122 variant: " << id;
  }
}

TEST(InstallId, UnusableDataDirsStillGiveOneIdPerRun) {
  TempDir dir;
  std::ofstream(dir.file("plain-file")) << "x";
  // No data dir at all, and one that cannot exist (under a regular file, whoever runs the test).
  for (const std::string& dataDir : {std::string(), dir.file("plain-file/data")}) {
    // With nowhere to store the id, the object itself has to hold it: two calls on p agree, while
    // a new Platform on the same path makes another.
    Platform p(withDataDir(dataDir));
    std::string id = p.deviceUniqueIdentifier();
    EXPECT_TRUE(isUuidText(id)) << dataDir;
    EXPECT_EQ(p.deviceUniqueIdentifier(), id) << "the same for the whole run: " << dataDir;
    EXPECT_NE(Platform(withDataDir(dataDir)).deviceUniqueIdentifier(), id) << "nothing was stored: " << dataDir;
  }
}

TEST(InstallId, DamagedFileIsKeptAsideAndReplaced) {
  TempDir dir;
  const std::string stored = "  0F8FAD5B-D9CB-469F-A165-70867728950E \n";
  std::ofstream(dir.file("install_id")) << stored;
  EXPECT_EQ(Platform(withDataDir(dir.path())).deviceUniqueIdentifier(), "0f8fad5b-d9cb-469f-a165-70867728950e")
      << "surrounding space and upper case are the same id";

  // The last entry is a UUID one character short, 35 instead of 36.
  for (const std::string damaged : {"not an id", "", "0f8fad5b-d9cb-469f-a165-70867728950"}) {
    std::ofstream(dir.file("install_id"), std::ios::trunc) << damaged;
    std::string id = Platform(withDataDir(dir.path())).deviceUniqueIdentifier();
    EXPECT_TRUE(isUuidText(id)) << damaged;
    // The three passes share one directory, so from the second on this name may already be taken;
    // the newest damaged text is expected there, not the first.
    EXPECT_EQ(fileText(dir.file("install_id.corrupt")), damaged);
    EXPECT_EQ(Platform(withDataDir(dir.path())).deviceUniqueIdentifier(), id) << "the new id is stored";
  }
}

TEST(OpenUrl, OnlyWebAndStoreLinksAreAccepted) {
  struct Case { const char* url; bool ok; };
  const Case cases[] = {
      {"https://example.com/games?id=7&ref=menu#top", true},
      {"http://example.com", true},
      {"market://details?id=com.puzzleisle.game", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"https://example.com/%20x", true},
      {"file:///etc/passwd", false},
      {"; rm -rf /", false},
      {"https://example.com/; rm -rf /", false},  // a space
      {"https://example.com/`reboot`", false},
      {"https://example.com/\"quoted\"", false},
      {"https://example.com/\nsecond line", false},
      {"https://", false},
      {"", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {" https://example.com", false},
      {"httpsx://example.com", false},
  };
  // One Platform serves the whole table, so lastOpenedURL() carries over from one case to the
  // next.
  Platform p(EngineConfig{});  // headless: accepted links are logged, not launched
  for (const Case& c : cases) {
    EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;
    EXPECT_EQ(p.openURL(c.url), c.ok) << c.url;
    if (c.ok) {
      EXPECT_EQ(p.lastOpenedURL(), c.url);
    } else {
      // The accepted links come first in the table. By the time the empty string is tried, the
      // last opened link is already a real one, so this comparison can hold.
      EXPECT_NE(p.lastOpenedURL(), c.url);
    }
  }
}

TEST(NetworkReachabilityTest, EnvironmentOverridesTheInterfaces) {
  NetworkReachability detected;
  {
    // Cleared so that a value set in the tester's shell does not pass for detection. Whatever this
    // machine reports is what unknown values must give as well.
    ScopedEnv env("PI_NETWORK", std::nullopt);
    detected = Platform(EngineConfig{}).internetReachability();
  }
  struct Case { const char* value; NetworkReachability want; };
  const Case cases[] = {
      {"none", NetworkReachability::NotReachable},
      {"lan", NetworkReachability::ReachableViaLocalAreaNetwork},
      {"carrier", NetworkReachability::ReachableViaCarrier},
      {"wifi", detected},  // not a known value: ignored
      {"", detected},
  };
  for (const Case& c : cases) {
    ScopedEnv env("PI_NETWORK", std::string(c.value));
    EXPECT_EQ(Platform(EngineConfig{}).internetReachability(), c.want) << c.value;
  }
}

class PlatformTest : public EngineTest {
 protected:
  Platform& platform() { return eng->platform(); }
};

TEST_F(PlatformTest, ToastShowsForAboutTwoSecondsOfRealTime) {
  Time::setTimeScale(0);  // a paused game still lets the message go
  platform().showToast("Saved!");
  EXPECT_EQ(platform().toastText(), "Saved!");
  // A frame is 0.02 s here: 95 × 0.02 = 1.9, and ten more make 105 × 0.02 = 2.1, one check on
  // either side of two seconds.
  frames(95);  // 1.9 s
  EXPECT_EQ(platform().toastText(), "Saved!");
  frames(10);  // 2.1 s
  EXPECT_EQ(platform().toastText(), "");

  platform().showToast("First");
  frames(50);
  platform().showToast("Second");  // replaces the first and gets its own two seconds
  EXPECT_EQ(platform().toastText(), "Second");
  // Now 50 + 95 = 145 frames, 2.9 s, after "First": a timer still running from the first message
  // would have cleared the text.
  frames(95);
  EXPECT_EQ(platform().toastText(), "Second");
  frames(10);
  EXPECT_EQ(platform().toastText(), "");
}

TEST_F(PlatformTest, VibrationIsCountedWithoutADevice) {
  // Calls are counted whatever the duration, zero and negative ones included.
  for (int ms : {40, 0, -5}) platform().vibrate(ms);
  EXPECT_EQ(platform().vibrationCount(), 3);
  start(EngineConfig{});
  EXPECT_EQ(platform().vibrationCount(), 0) << "counted per engine";
}

TEST_F(PlatformTest, ScreenComesFromTheDeviceProfile) {
  for (const std::string& name : DeviceProfile::names()) {
    EngineConfig cfg;
    cfg.device = DeviceProfile::byName(name);
    // Restarted for each profile, with the expected sizes taken from the profile itself, so a
    // newly added one is covered too.
    start(cfg);
    EXPECT_EQ(platform().screenWidth(), cfg.device.width) << name;
    EXPECT_EQ(platform().screenHeight(), cfg.device.height) << name;
    EXPECT_EQ(platform().safeArea(), cfg.device.safeArea) << name;
  }
  // Headless has no video subsystem: the wish is kept for when there is one.
  platform().setNeverSleep(true);
  // Lets an update run, so the wish has to outlast a frame and not just the setter.
  frames(1);
  EXPECT_TRUE(platform().neverSleep());
  EXPECT_FALSE(platform().appVersion().empty());
  EXPECT_FALSE(platform().appIdentifier().empty());
}
