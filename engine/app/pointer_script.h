// Pointer scripts: recorded input for automated runs, level solutions and tests.
//
// One command a line; '#' starts a comment; blank lines are ignored.
//   wait SECONDS   let game time pass
//   press X Y      finger down at world point (X, Y)
//   move X Y       finger moves to world point (X, Y)
//   release        finger up where it is
//   click NAME     press, then release on the next frame, at the centre of the active UI
//                  element (or world object) named NAME
// Each pointer command takes effect on the frame after the previous one, so "press, move, move,
// release" is a stroke over four frames. Script time is game time. A press or a click waits while
// a scene's loading cover hides the scene (it ignores taps), until it lifts.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ScriptCommand {
  enum class Kind { Wait, Press, Move, Release, Click } kind;
  float a = 0, b = 0;  // seconds, or X Y
  std::string name;    // click target
  int line = 0;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." when the text is malformed
  bool ok() const { return error.empty(); }
};

ParsedScript parsePointerScript(const std::string& text);

class Engine;

// Plays a parsed script into an engine's input, one step per frame.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
  // Call once a frame before input is read. Returns false once every command has run.
  bool tick(Engine& engine);
  bool finished() const { return next_ >= commands_.size() && !pendingRelease_; }
  // Problems met while playing (a click on a missing element), for the caller to report.
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  double waitUntil_ = -1;
  bool pendingRelease_ = false;
  std::vector<std::string> warnings_;
};

}  // namespace engine
