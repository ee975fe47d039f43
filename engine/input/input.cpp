/*
 * Turns SDL and injected events into one pointer state that components read through Input. Pointer
 * and text events share one queue, which beginFrame drains through apply after clearing the last
 * frame's one-frame flags, text and keys. The UI reads the real pointer first; uiDone then decides
 * whether later readers of the frame see it or a masked copy. Input finds the system through the
 * active world on each call.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/object/world.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
const InputSystem::State& current() {
  // Stands in when there is no active world or it has no input system: nothing pressed, finger -1.
  static InputSystem::State none;
  const World* world = World::active();
  const InputSystem* input = world ? world->service<InputSystem>() : nullptr;
  return input ? input->state() : none;
}
}  // namespace

bool Input::pointerDown() { return current().down; }
bool Input::pointerHeld() { return current().held; }
bool Input::pointerUp() { return current().up; }
Vec2 Input::pointerPosition() { return current().position; }
int Input::touchCount() { return current().held ? 1 : 0; }
std::int64_t Input::firstFingerId() { return current().held ? current().finger : -1; }

void InputSystem::injectPress(Vec2 screen, std::int64_t finger) { queue_.push_back({Kind::Press, screen, finger, {}}); }
void InputSystem::injectMove(Vec2 screen) { queue_.push_back({Kind::Move, screen, 0, {}}); }
void InputSystem::injectRelease() { queue_.push_back({Kind::Release, state_.position, 0, {}}); }
void InputSystem::injectText(const std::string& utf8) { queue_.push_back({Kind::Text, {}, 0, utf8}); }

// A pointer lies on the screen: a position off it (a script's stray coordinate, a drag past the
// window's edge) is pulled back to the nearest edge pixel, and one that is not a number keeps the
// last position, so nothing downstream sees a point no finger could touch.
Vec2 InputSystem::onScreen(Vec2 p) const {
  // The last pixel is size - 1, so a width of 1080 allows 0..1079. The inner max keeps the bound
  // from going below 0, which std::clamp does not allow.
  const float maxX = static_cast<float>(std::max(1, renderer_.width()) - 1);
  const float maxY = static_cast<float>(std::max(1, renderer_.height()) - 1);
  // Must come before the clamp, which would let a NaN through.
  if (!std::isfinite(p.x)) p.x = state_.position.x;
  if (!std::isfinite(p.y)) p.y = state_.position.y;
  return {std::clamp(p.x, 0.0f, maxX), std::clamp(p.y, 0.0f, maxY)};
}

void InputSystem::apply(const Event& raw) {
  Event e = raw;
  if (e.kind != Kind::Text) e.pos = onScreen(e.pos);
  switch (e.kind) {
    case Kind::Press:
      // Leaving early also keeps the first finger's id and position.
      if (state_.held) break;  // a second finger is ignored: one pointer
      state_.position = e.pos;
      state_.held = true;
      state_.down = true;
      state_.finger = e.finger;
      break;
    case Kind::Move:
      state_.position = e.pos;
      break;
    case Kind::Release:
      // A release with no press before it is dropped, so up is set only for a press that was seen.
      if (!state_.held) break;
      state_.position = e.pos;
      state_.held = false;
      state_.up = true;
      break;
    case Kind::Text:
      typed_.push_back(e.text);
      break;
  }
}

void InputSystem::pollSdl() {
  // Without a window only injected events feed the queue.
  if (!renderer_.hasWindow()) return;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event; those are skipped because the finger cases
        // below already queue the touch.
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
          queue_.push_back({Kind::Press, renderer_.windowToScreen(ev.button.x, ev.button.y), 0, {}});
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID)
          queue_.push_back({Kind::Move, renderer_.windowToScreen(ev.motion.x, ev.motion.y), 0, {}});
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
          queue_.push_back({Kind::Release, renderer_.windowToScreen(ev.button.x, ev.button.y), 0, {}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Touch coordinates are normalised to the window.
        int ww = 1, wh = 1;
        renderer_.windowSize(ww, wh);
        // Fractions of the window become window pixels first, since windowToScreen takes those:
        // 0.5 of a width of 800 is 400.
        Vec2 p = renderer_.windowToScreen(static_cast<int>(ev.tfinger.x * ww), static_cast<int>(ev.tfinger.y * wh));
        Kind k = ev.type == SDL_FINGERDOWN ? Kind::Press : ev.type == SDL_FINGERUP ? Kind::Release : Kind::Move;
        if (k != Kind::Press && state_.finger != static_cast<std::int64_t>(ev.tfinger.fingerId)) break;
        queue_.push_back({k, p, static_cast<std::int64_t>(ev.tfinger.fingerId), {}});
        break;
      }
      case SDL_TEXTINPUT:
        queue_.push_back({Kind::Text, {}, 0, ev.text.text});
        break;
      case SDL_KEYDOWN:
        // Keys bypass the queue and show in the frame they are polled, while typed text keeps its
        // place among the pointer events and may wait with them.
        keys_.push_back(ev.key.keysym.sym);
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_FOCUS_LOST: background_ = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_FOCUS_GAINED: background_ = false; break;
          default: break;
        }
        renderer_.onWindowEvent(ev.window);
        break;
      case SDL_APP_WILLENTERBACKGROUND: background_ = true; break;
      case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
      default: break;
    }
  }
}

void InputSystem::uiDone() {
  // Holds are counted at this moment, so one taken by the UI during its turn already hides this
  // frame's pointer from the game.
  masked_ = uiHolds_ > 0;
  if (!masked_) return;
  // The copy keeps the position, so masked readers still know where the pointer is.
  maskedState_ = state_;
  maskedState_.down = maskedState_.held = maskedState_.up = false;
  maskedState_.finger = -1;
}

std::optional<bool> InputSystem::takeBackgroundChange() {
  // Compares with the last value handed out, so losing and regaining focus between two calls
  // reports nothing.
  if (background_ == reportedBackground_) return std::nullopt;
  reportedBackground_ = background_;
  return background_;
}

void InputSystem::beginFrame() {
  // Lifts the mask so that the UI sees the real pointer again, even while a hold lasts.
  masked_ = false;
  // down and up last one frame; held and position carry over.
  state_.down = false;
  state_.up = false;
  typed_.clear();
  keys_.clear();
  pollSdl();
  // A press and its release in the same frame both show; a second press waits for the next frame.
  while (!queue_.empty()) {
    const Event& e = queue_.front();
    // With press, release, press, release queued, the first two apply now and the other two stay
    // in order for the next frame, where the cleared flags let them through. Otherwise two quick
    // taps would look like one.
    if (e.kind == Kind::Press && (state_.down || state_.up)) break;
    apply(e);
    // Popped only after apply, because e refers to the front element.
    queue_.pop_front();
  }
}

}  // namespace engine
