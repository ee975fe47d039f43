/*
 * Turns script text into a list of commands and plays that list into the engine's input. Parsing
 * goes line by line and gives up at the first malformed one, leaving an error and no commands.
 * Playback keeps its place between ticks: a tick passes the waits that are over, then injects at
 * most one pointer event. Points and names become screen positions only at the tick that uses
 * them, so they follow the camera and layout of that moment.
 */
#include "engine/app/pointer_script.h"

#include <sstream>

#include "engine/app/engine.h"
#include "engine/app/screen_points.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/loading_cover.h"

namespace engine {

namespace {
bool parseFloat(const std::string& s, float& out) {
  // stof throws on text that is no number or does not fit a float. It also stops quietly at
  // trailing text, so "1.5s" uses 3 of 4 characters and is refused by the length check; "inf" and
  // "nan" parse and need isfinite.
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}
}  // namespace

ParsedScript parsePointerScript(const std::string& text) {
  ParsedScript res;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw = raw.substr(0, hash);
    std::istringstream ls(raw);
    std::vector<std::string> words;
    for (std::string w; ls >> w;) words.push_back(w);
    if (words.empty()) continue;
    auto bad = [&](const std::string& why) {
      res.error = "line " + std::to_string(lineNo) + ": " + why + ": \"" + raw + "\"";
      // Drops the lines already parsed, so a script with an error never plays in part.
      res.commands.clear();
      return res;
    };
    ScriptCommand c{ScriptCommand::Kind::Wait, 0, 0, {}, lineNo};
    const std::string& verb = words[0];
    if (verb == "wait") {
      if (words.size() != 2 || !parseFloat(words[1], c.a) || c.a < 0) return bad("expected 'wait SECONDS'");
    } else if (verb == "press" || verb == "move") {
      c.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Move;
      if (words.size() != 3 || !parseFloat(words[1], c.a) || !parseFloat(words[2], c.b))
        return bad("expected '" + verb + " X Y'");
    } else if (verb == "release") {
      c.kind = ScriptCommand::Kind::Release;
      if (words.size() != 1) return bad("expected 'release'");
    } else if (verb == "click") {
      c.kind = ScriptCommand::Kind::Click;
      if (words.size() != 2) return bad("expected 'click NAME'");
      c.name = words[1];
    } else {
      return bad("unknown command '" + verb + "'");
    }
    res.commands.push_back(c);
  }
  return res;
}

bool ScriptPlayer::tick(Engine& engine) {
  InputSystem& in = engine.input();
  // Second half of a click: the release takes this tick to itself, and the next command waits for
  // the following one.
  if (pendingRelease_) {
    in.injectRelease();
    pendingRelease_ = false;
    return !finished();
  }
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_];
    if (c.kind == ScriptCommand::Kind::Wait) {
      // A negative waitUntil_ means the wait has not begun. Its deadline counts from the tick that
      // reaches it: "wait 0.5" reached at 2.0 ends at 2.5. The small tolerance accepts a clock
      // whose summed steps fall just short.
      if (waitUntil_ < 0) waitUntil_ = Time::time() + c.a;
      if (Time::time() + 1e-6 < waitUntil_) return true;
      waitUntil_ = -1;
      ++next_;
      continue;
    }
    // A scene's loading cover ignores taps while it hides the scene: a press or a click waits for
    // it to lift (it always does, at its cap at the latest), as a player waits to see the scene.
    // (A stroke already begun goes on.)
    if ((c.kind == ScriptCommand::Kind::Press || c.kind == ScriptCommand::Kind::Click) &&
        LoadingCover::anyHolding(engine.world()))
      return true;
    // Moves on before acting, so a click whose target is missing leaves a warning and is not tried
    // again.
    ++next_;
    switch (c.kind) {
      case ScriptCommand::Kind::Press: in.injectPress(worldToScreenPoint(engine, {c.a, c.b})); break;
      case ScriptCommand::Kind::Move: in.injectMove(worldToScreenPoint(engine, {c.a, c.b})); break;
      case ScriptCommand::Kind::Release: in.injectRelease(); break;
      case ScriptCommand::Kind::Click: {
        auto at = screenCenterOfNamed(engine, c.name);
        if (!at) {
          warnings_.push_back("line " + std::to_string(c.line) + ": no active element named '" + c.name + "' to click");
          break;
        }
        in.injectPress(*at);
        pendingRelease_ = true;
        break;
      }
      case ScriptCommand::Kind::Wait: break;
    }
    return true;  // one pointer command a frame
  }
  return false;
}

}  // namespace engine
