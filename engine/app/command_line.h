// The command line of a game on this engine.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
  bool headless = false;
  bool render = false;
  std::string dataDir;      // empty: the default data dir
  int frames = -1;          // < 0: until quit (window) or until the script ends (headless)
  std::string scriptFile;
  std::string screenshotFile;
  std::uint64_t seed = 1;
  std::string device = "phone";
  std::string scene;        // empty: the game's first scene
  bool showFps = false;     // show the frame-rate label
  bool help = false;
};

// Parses argv. On a problem returns nullopt and sets `error` to a message for the user.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
// The options, for `program`, whose saved data lives in the folder `dataDirName` by default.
std::string usageText(const std::string& program, const std::string& dataDirName);
// $XDG_DATA_HOME/<dirName>, else ~/.local/share/<dirName>.
std::string defaultDataDir(const std::string& dirName);

}  // namespace engine
