// The interface layer: canvases, pointer events on UI elements, focus for text entry, drawing.
//
// Each frame, right after input, processPointer() finds the topmost raycast target under the
// pointer (canvases by sortingOrder, then hierarchy order: later children are on top), tracks the
// press, and clicks the button (or focuses the input field) that a release lands on when the press
// began there too. The engine calls render() after it has drawn the world; the platform's toast is
// drawn last, over everything. Game code asks isPointerOverUI() so that a press that begins on the
// interface never also acts in the level.
#pragma once
#include <chrono>
#include <cstdint>
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/object.h"

namespace engine {

class Button;
class Canvas;
class ComponentRegistry;
class GameObject;
class InputField;
class RenderDevice;
struct UiDrawContext;
class World;

class UiSystem {
 public:
  // The interface of `world`; its window (text input) and toast come from the world's systems.
  explicit UiSystem(World& world);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // ---- frame hooks ----
  void processPointer();                      // once a frame, right after input
  void onTextInput(const std::string& utf8);  // typed text, to the focused input field
  void onKey(SDL_Keycode key);                // Backspace, Return/Enter, Escape for the focused field
  // (The engine hands them this frame's keys and text right after input.)
  void render(RenderDevice& device);          // the canvases, then the toast; frame pixels, top-left origin
  // True when an element paints the whole frame opaque this frame (the cover between two levels):
  // nothing drawn before it shows, the world included, and render() starts at the topmost such
  // element. Call it just before render(), in the same frame.
  bool coversScreen(RenderDevice& device);
  // After render(), on a frame coversScreen() found covered: readies what the elements under the
  // cover need to draw (text pictures, textures), until `until`.
  // `worked`: the frame did such work already (the world's warm step, uploads). The outcome is
  // kept for lastWarm().
  void warmUnderCover(RenderDevice& device, std::chrono::steady_clock::time_point until, bool worked = false);
  // The last warm step's frame, and whether it found anything to ready (or ran out of time before
  // it had looked at everything): a loading cover lifts once one finds nothing.
  struct WarmReport {
    std::int64_t frame = -1;
    bool foundWork = false;
    // The elements themselves readied something (foundWork also counts the work done before the
    // step, passed in as `worked`), and whether time ran out before all of them were looked at.
    bool readied = false;
    bool stopped = false;
  };
  const WarmReport& lastWarm() const { return lastWarm_; }
  // Something else readied under the cover this frame (the frame under it drawn ahead): the
  // cover waits for the next warm step.
  void noteWarmWork() { lastWarm_.foundWork = true; }
  // Draws the elements under the topmost cover, as render() would without the cover.
  void renderUnderCover(RenderDevice& device);

  // ---- queries ----
  // True when the pointer (or the point, screen pixels with the origin bottom-left) is over an
  // active raycast-target Image or Text, or a Button, on an active, enabled canvas.
  bool isPointerOverUI() const;
  bool isPointerOverUI(Vec2 screenPx) const;
  // The object of the topmost raycast target under a screen point, or null.
  GameObject* raycast(Vec2 screenPx) const;
  // True from a press that began over the interface until the frame after its release.
  bool pressBeganOverUI() const { return pressBeganOverUI_; }
  // The button the current press began on (null when none or released).
  Button* pressedButton() const;

  // ---- focus (InputField calls these) ----
  InputField* focusedField() const;
  // Makes `field` the one receiving typed text (null: none), starting or stopping the platform's
  // text input when a window exists. Does not run end-edit callbacks: InputField does.
  void setFocus(InputField* field);

  // ---- canvases (Canvas calls these from onEnable/onDisable) ----
  void addCanvas(Canvas* c);
  void removeCanvas(Canvas* c);

 private:
  struct Element;
  void collect(std::vector<Element>& out) const;
  static UiDrawContext contextOf(RenderDevice& device, const Element& e);  // how `e` is drawn this frame
  // The topmost element of `elems` that covers the whole frame (elems.size() when none does).
  static size_t topCover(const std::vector<Element>& elems, RenderDevice& device);
  void setPressedVisual(Button* b);
  void drawToast(RenderDevice& device);
  // The element list found by coversScreen() for this frame's render(), and where drawing starts.
  std::vector<Element> frameElems_;
  size_t frameFirst_ = 0;
  bool frameReady_ = false;
  WarmReport lastWarm_;

  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  Ref<Button> pressedButton_;
  Ref<InputField> pressedField_;
  Ref<InputField> focused_;
  Ref<Button> pressedVisual_;
  bool pressBeganOverUI_ = false;
  struct Toast;
  std::unique_ptr<Toast> toast_;
};


}  // namespace engine
