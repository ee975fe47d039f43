/*
 * Turns the arguments into a CommandLine, reading left to right and stopping at the first problem.
 * An option that takes a value also consumes the next argument; when an option is repeated, the
 * last value stands. The program's own name must not be in the list, since it would be refused as
 * an unknown option.
 */
#include "engine/app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "engine/core/device_profile.h"

namespace engine {

std::string usageText(const std::string& program, const std::string& dataDirName) {
  std::string devices;
  // The separator goes before each name but the first, giving "a, b, c".
  for (auto& n : DeviceProfile::names()) devices += (devices.empty() ? "" : ", ") + n;
  return "usage: " + program + " [options]\n"
         "  --headless           run without a window (virtual clock, 0.02 s a frame)\n"
         "  --render             headless: draw every frame (otherwise only for --screenshot)\n"
         "  --data-dir DIR       where saved data lives (default ~/.local/share/" + dataDirName + ")\n"
         "  --frames N           run N frames, then quit through the normal quit path\n"
         "  --script FILE        replay pointer input (wait S, press X Y, move X Y, release, click NAME)\n"
         "  --screenshot FILE    write the last frame as PNG\n"
         "  --seed N             seed of the random generator (default 1)\n"
         "  --device PROFILE     screen profile: " + devices + " (default phone)\n"
         "  --scene NAME         start in this scene instead of the boot scene\n"
         "  --fps                show the frame-rate label\n"
         "  --help               this text\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i past the value, so the loop does not read it as an option. An argument starting with
    // "--" counts as a missing value: "--data-dir --fps" is an error, whereas "-5" is passed on.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // A whole number in [0, max], written in plain decimal: no sign, no spaces, no wrapping.
    auto number = [&](std::uint64_t& out, std::uint64_t max) {
      std::string v;
      if (!value(v)) return false;
      const char* end = v.data() + v.size();
      const auto [ptr, ec] = std::from_chars(v.data(), end, out);
      // from_chars stops at the first character that does not fit, so "12x" leaves ptr short of
      // the end; "-5" and an overflowing number set ec. `out` may already hold 12 by then, but the
      // caller gives up.
      if (v.empty() || ec != std::errc() || ptr != end || out > max) {
        error = "option " + a + " needs a whole number from 0 to " + std::to_string(max) + ", not '" + v + "'";
        return false;
      }
      return true;
    };
    std::uint64_t n = 0;
    if (a == "--headless") cl.headless = true;
    else if (a == "--render") cl.render = true;
    else if (a == "--fps") cl.showFps = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--data-dir") { if (!value(cl.dataDir)) return std::nullopt; }
    else if (a == "--script") { if (!value(cl.scriptFile)) return std::nullopt; }
    else if (a == "--screenshot") { if (!value(cl.screenshotFile)) return std::nullopt; }
    else if (a == "--scene") { if (!value(cl.scene)) return std::nullopt; }
    else if (a == "--frames") {
      // The limit makes the cast to int below lossless. No sign is accepted, so the default of -1
      // cannot be typed, while 0 can.
      if (!number(n, static_cast<std::uint64_t>(std::numeric_limits<int>::max()))) return std::nullopt;
      cl.frames = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!number(n, std::numeric_limits<std::uint64_t>::max())) return std::nullopt;
      cl.seed = n;
    }
    else if (a == "--device") {
      if (!value(cl.device)) return std::nullopt;
      // Only a name given by the user is checked here; the built-in default is not.
      if (!DeviceProfile::exists(cl.device)) {
        error = "unknown device profile '" + cl.device + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return cl;
}

// A variable that is set but empty counts as unset. With HOME=/home/u alone and dirName "game" the
// result is /home/u/.local/share/game; with neither variable it is ./game-data, relative to the
// working directory. Nothing is created here.
std::string defaultDataDir(const std::string& dirName) {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/" + dirName;
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/" + dirName;
  return "./" + dirName + "-data";
}

}  // namespace engine
