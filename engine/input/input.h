// One pointer for mouse and touch, read by components each frame.
//
// Positions are screen pixels of the device profile with the origin at the bottom-left (y up).
// A press, a move and a release arrive either from SDL events (window) or from injected events
// (scripts, tests); both go through the same state machine, so a frame sees exactly what a
// phone would: pressed this frame, held, released this frame. Typed text and editing keys are
// gathered per frame too; the engine hands them to the interface (the focused input field).
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Renderer;

// The running engine's pointer, for components (Input::pointerDown()); all false with no engine.
class Input {
 public:
  static bool pointerDown();      // pressed during this frame
  static bool pointerHeld();      // down now (including the frame it was pressed)
  static bool pointerUp();        // released during this frame
  static Vec2 pointerPosition();  // screen pixels, origin bottom-left
  static int touchCount();        // 1 while the pointer is down, else 0
  static std::int64_t firstFingerId();  // the first touch's finger id (0 for the mouse), -1 when none
};

class InputSystem {
 public:
  explicit InputSystem(Renderer& r) : renderer_(r) {}

  // Applies this frame's events: SDL events when a window exists, then injected ones.
  void beginFrame();
  // The window's close button (or the system's quit request) since the last call; clears it.
  bool takeQuitRequest() { bool q = quit_; quit_ = false; return q; }
  // The window went to the background (minimised, hidden, focus lost: true) or came back (false)
  // since the last call; nothing when it did not change. Clears it.
  std::optional<bool> takeBackgroundChange();

  // Injected pointer events (screen pixels, origin bottom-left), applied at the next frame.
  void injectPress(Vec2 screen, std::int64_t finger = 0);
  void injectMove(Vec2 screen);
  void injectRelease();
  // Text typed into the focused input field, as SDL would deliver it.
  void injectText(const std::string& utf8);

  struct State {
    bool down = false, held = false, up = false;
    Vec2 position{};
    std::int64_t finger = -1;
  };
  // What this frame's readers see: the pointer itself, or (see holdForUi) no press, hold or
  // release once the UI has had its turn.
  const State& state() const { return masked_ ? maskedState_ : state_; }

  // While held, only the UI gets the pointer: a full-screen overlay owns the screen and the game
  // below must not react. Holds nest; each holdForUi(true) is undone by one holdForUi(false).
  void holdForUi(bool hold) { uiHolds_ = std::max(0, uiHolds_ + (hold ? 1 : -1)); }
  bool heldForUi() const { return uiHolds_ > 0; }
  // The engine calls it once the UI has read this frame's pointer.
  void uiDone();
  // What was typed and which keys went down this frame, in the order they came.
  const std::vector<std::string>& typedText() const { return typed_; }
  const std::vector<SDL_Keycode>& keysDown() const { return keys_; }

 private:
  enum class Kind { Press, Move, Release, Text };
  struct Event { Kind kind; Vec2 pos; std::int64_t finger; std::string text; };
  void apply(const Event& e);
  Vec2 onScreen(Vec2 p) const;
  void pollSdl();

  Renderer& renderer_;
  std::deque<Event> queue_;
  State state_;
  std::vector<std::string> typed_;
  std::vector<SDL_Keycode> keys_;
  bool quit_ = false;
  bool background_ = false;          // as last reported by the window
  bool reportedBackground_ = false;  // as last handed out by takeBackgroundChange
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  int uiHolds_ = 0;
  bool masked_ = false;
  State maskedState_;
};

}  // namespace engine
