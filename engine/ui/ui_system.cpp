#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/render/warm_pacer.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_raster.h"

namespace engine {

namespace {

constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};

// The nearest active, enabled component of type T at or above `go`.
template <typename T> T* nearest(GameObject* go) {
  for (GameObject* g = go; g; g = g->parent())
    if (T* t = g->getComponent<T>(); t && t->isActiveAndEnabled()) return t;
  return nullptr;
}

// Where an object sits in the loaded scenes, for ordering canvases of equal sortingOrder.
std::vector<int> hierarchyPath(const GameObject* go) {
  std::vector<int> path;
  const GameObject* root = go;
  for (const GameObject* g = go; g; g = g->parent()) {
    path.push_back(g->siblingIndex());
    root = g;
  }
  bool persistent = root->world() && root->scene() == &root->world()->persistentScene();
  path.push_back(persistent ? 1 : 0);
  std::reverse(path.begin(), path.end());
  return path;
}

bool degenerate(const Affine2& m) { return std::fabs(m.a * m.d - m.b * m.c) < 1e-8f; }

}  // namespace

// One thing the pointer may hit or the canvas draws, in drawing order.
struct UiSystem::Element {
  GameObject* go = nullptr;
  RectTransform* rt = nullptr;
  Graphic* graphic = nullptr;  // null: a button or field without a graphic (hit by its rect)
  Canvas* canvas = nullptr;    // the root canvas
  Affine2 toCanvas;
  int order = 0;               // sortingOrder of the canvas group
  bool tinted = false;
};

UiDrawContext UiSystem::contextOf(RenderDevice& device, const Element& e) {
  return {device, *e.canvas, e.toCanvas, e.tinted ? kPressedTint : Color::white()};
}

struct UiSystem::Toast {
  std::string text;
  int pixelSize = 0;
  TextPicture pic;
};

UiSystem::UiSystem(World& world) : world_(world) {}
UiSystem::~UiSystem() = default;

Button* UiSystem::pressedButton() const { return pressedButton_.get(); }
InputField* UiSystem::focusedField() const { return focused_.get(); }

// ---- canvases and the element list ----

void UiSystem::addCanvas(Canvas* c) {
  for (auto& r : canvases_) if (r.get() == c) return;
  canvases_.emplace_back(c);
}

void UiSystem::removeCanvas(Canvas* c) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [c](const Ref<Canvas>& r) { return !r || r.get() == c; }),
                  canvases_.end());
}

void UiSystem::collect(std::vector<Element>& out) const {
  std::vector<Canvas*> roots;
  for (auto& r : canvases_) {
    Canvas* c = r.get();
    if (c && c->isActiveAndEnabled() && !c->isPendingDestroy() && c->isRootCanvas()) roots.push_back(c);
  }
  // Canvases by sortingOrder, then hierarchy order.
  std::vector<std::pair<std::vector<int>, Canvas*>> ordered;
  for (Canvas* c : roots) ordered.emplace_back(hierarchyPath(c->gameObject()), c);
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    if (a.second->sortingOrder() != b.second->sortingOrder()) return a.second->sortingOrder() < b.second->sortingOrder();
    return a.first < b.first;
  });

  GameObject* pressedObj = pressedVisual_ ? pressedVisual_->gameObject() : nullptr;
  auto walk = [&](auto&& self, GameObject* go, Canvas* root, const Affine2& parentM, bool isRoot, int order,
                  bool tinted) -> void {
    if (!go->activeSelf() || go->isPendingDestroy()) return;
    RectTransform* rt = go->getComponent<RectTransform>();
    if (!isRoot) {
      if (Canvas* nested = go->getComponent<Canvas>()) {
        if (!nested->enabled()) return;  // a switched-off canvas hides its subtree
        order = nested->sortingOrder();
      }
      if (rt) rt->syncToParent();
    }
    Affine2 m = isRoot ? Affine2{} : parentM * go->transform().localMatrix();
    tinted = tinted || go == pressedObj;
    bool hasGraphic = false;
    for (auto& comp : go->components()) {
      auto* g = dynamic_cast<Graphic*>(comp.get());
      if (!g || !g->enabled() || g->isPendingDestroy()) continue;
      out.push_back({go, rt, g, root, m, order, tinted});
      hasGraphic = true;
    }
    // A button or field without a graphic is still hit by its rect.
    Button* button = go->getComponent<Button>();
    InputField* field = go->getComponent<InputField>();
    if (!hasGraphic && ((button && button->isActiveAndEnabled()) || (field && field->isActiveAndEnabled())))
      out.push_back({go, rt, nullptr, root, m, order, tinted});
    for (auto& child : go->children()) self(self, child.get(), root, m, false, order, tinted);
  };
  for (auto& [path, c] : ordered) walk(walk, c->gameObject(), c, Affine2{}, true, c->sortingOrder(), false);
  std::stable_sort(out.begin(), out.end(), [](const Element& a, const Element& b) { return a.order < b.order; });
}

GameObject* UiSystem::raycast(Vec2 screenPx) const {
  std::vector<Element> elems;
  collect(elems);
  for (auto it = elems.rbegin(); it != elems.rend(); ++it) {
    const Element& e = *it;
    if (!e.rt) continue;
    if (e.graphic && !e.graphic->raycastTarget()) continue;
    if (degenerate(e.toCanvas)) continue;  // scaled to nothing
    Vec2 local = e.toCanvas.inverse().apply(e.canvas->screenToCanvas(screenPx));
    if (e.rt->rect().contains(local)) return e.go;
  }
  return nullptr;
}

bool UiSystem::isPointerOverUI(Vec2 screenPx) const { return raycast(screenPx) != nullptr; }
bool UiSystem::isPointerOverUI() const { return isPointerOverUI(Input::pointerPosition()); }

// ---- pointer events ----

void UiSystem::setPressedVisual(Button* b) {
  if (pressedVisual_.get() == b) return;
  if (Button* old = pressedVisual_.get()) old->pressed_ = false;
  pressedVisual_ = Ref<Button>(b);
  if (b) b->pressed_ = true;
}

void UiSystem::processPointer() {
  const bool down = Input::pointerDown(), up = Input::pointerUp(), held = Input::pointerHeld();
  const Vec2 pos = Input::pointerPosition();
  if (!down && !up && !held) pressBeganOverUI_ = false;

  if (down) {
    GameObject* hit = raycast(pos);
    pressBeganOverUI_ = hit != nullptr;
    pressedButton_ = Ref<Button>(hit ? nearest<Button>(hit) : nullptr);
    pressedField_ = Ref<InputField>(hit ? nearest<InputField>(hit) : nullptr);
    // A press anywhere but the focused field ends its editing.
    if (InputField* f = focused_.get(); f && f != pressedField_.get()) f->deactivate();
  }
  if (up) {
    GameObject* hit = raycast(pos);
    Button* overButton = hit ? nearest<Button>(hit) : nullptr;
    InputField* overField = hit ? nearest<InputField>(hit) : nullptr;
    Ref<Button> pressed = pressedButton_;
    Ref<InputField> pressedField = pressedField_;
    pressedButton_.reset();
    pressedField_.reset();
    setPressedVisual(nullptr);
    if (pressedField && overField == pressedField.get()) pressedField->activate();
    if (pressed && overButton == pressed.get()) pressed->click();
  } else if (held && pressedButton_) {
    // Feedback only while the pointer is still over the button it pressed.
    GameObject* hit = raycast(pos);
    setPressedVisual(hit && nearest<Button>(hit) == pressedButton_.get() && pressedButton_->interactable()
                         ? pressedButton_.get()
                         : nullptr);
  } else {
    setPressedVisual(nullptr);
  }
}

// ---- text entry ----

void UiSystem::setFocus(InputField* field) {
  if (focused_.get() == field) return;
  focused_ = Ref<InputField>(field);
  const Renderer* renderer = world_.service<Renderer>();
  if (!renderer || !renderer->hasWindow()) return;
  if (field) SDL_StartTextInput();
  else SDL_StopTextInput();
}

void UiSystem::onTextInput(const std::string& utf8) {
  if (InputField* f = focused_.get()) f->appendText(utf8);
}

void UiSystem::onKey(SDL_Keycode key) {
  InputField* f = focused_.get();
  if (!f) return;
  switch (key) {
    case SDLK_BACKSPACE: f->backspace(); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE: f->deactivate(); break;
    default: break;
  }
}

// ---- drawing ----

bool UiSystem::coversScreen(RenderDevice& device) {
  frameElems_.clear();
  collect(frameElems_);
  frameReady_ = true;
  const size_t cover = topCover(frameElems_, device);
  frameFirst_ = cover < frameElems_.size() ? cover : 0;
  return cover < frameElems_.size();
}

size_t UiSystem::topCover(const std::vector<Element>& elems, RenderDevice& device) {
  for (size_t i = elems.size(); i-- > 0;) {
    const Element& e = elems[i];
    if (e.graphic && e.graphic->coversFrame(contextOf(device, e))) return i;
  }
  return elems.size();
}

namespace {
constexpr std::chrono::microseconds kFirstGoesOn{2000};
}  // namespace

void UiSystem::warmUnderCover(RenderDevice& device, std::chrono::steady_clock::time_point until, bool worked) {
  std::vector<Element> elems;
  collect(elems);
  // Down to the topmost element that covers the frame: what lies under it.
  const size_t cover = topCover(elems, device);
  lastWarm_ = {Time::frameCount(), true, false, true};
  for (size_t i = 0; i < cover && i < elems.size(); ++i) {
    const Element& e = elems[i];
    if (!e.graphic) continue;
    UiDrawContext ctx = contextOf(device, e);
    // Piece after piece (a text is laid out in several), each begun only when what such a piece
    // costs still fits in the frame. The first element of a frame that did no other work goes on
    // for 2 ms whatever the budget says (as its first piece is always begun), so that a text in
    // pieces gets on that much a frame however loaded the host.
    const auto begun = std::chrono::steady_clock::now();
    const bool first = !worked;
    bool started = false;
    while (true) {
      const bool goesOn = first && started && std::chrono::steady_clock::now() - begun < kFirstGoesOn;
      WarmPacer::Piece piece(typeid(*e.graphic), until, worked && !goesOn);
      if (!piece.begin()) return;  // more next frame, from this element on
      if (!e.graphic->warm(ctx)) break;
      piece.did();
      worked = started = lastWarm_.readied = true;
    }
  }
  lastWarm_.foundWork = worked;
  lastWarm_.stopped = false;
}

void UiSystem::render(RenderDevice& device) {
  std::vector<Element> elems;
  size_t first = 0;
  if (frameReady_) {
    elems.swap(frameElems_);
    first = frameFirst_;
    frameReady_ = false;
  } else {
    collect(elems);
  }
  for (size_t i = first; i < elems.size(); ++i) {
    const Element& e = elems[i];
    if (!e.graphic) continue;
    UiDrawContext ctx = contextOf(device, e);
    e.graphic->draw(ctx);
  }
  drawToast(device);
}

void UiSystem::renderUnderCover(RenderDevice& device) {
  std::vector<Element> elems;
  collect(elems);
  const size_t cover = topCover(elems, device);
  for (size_t i = 0; i < cover && i < elems.size(); ++i) {
    const Element& e = elems[i];
    if (e.graphic) e.graphic->draw(contextOf(device, e));
  }
}

void UiSystem::drawToast(RenderDevice& device) {
  const Platform* platform = world_.service<Platform>();
  std::string text = platform ? platform->toastText() : std::string();
  if (text.empty()) return;
  auto font = Font::defaultFont();
  if (!font) return;
  // Sized like the reference portrait screen, matched on width.
  float s = std::max(0.1f, static_cast<float>(device.width()) / 1080.0f);
  int px = std::max(1, static_cast<int>(std::lround(44 * s)));
  if (!toast_) toast_ = std::make_unique<Toast>();
  if (toast_->text != text || toast_->pixelSize != px) {
    TextRasterRequest req;
    req.pixelSize = px;
    req.wrapWidth = static_cast<int>(std::lround(860 * s));
    req.alignment = TextAnchor::MiddleCenter;
    toast_->text = text;
    toast_->pixelSize = px;
    toast_->pic = rasterizeText(*font, text, req);
  }
  const TextPicture& pic = toast_->pic;
  if (!pic.fill) return;
  SDL_Texture* tex = pic.fill->sdlTexture();
  if (!tex) return;

  // A rounded dark box near the bottom, the text centred in it; all in frame pixels (y down).
  float padX = 48 * s, padY = 30 * s;
  float boxW = pic.width + 2 * padX, boxH = pic.height + 2 * padY;
  float cx = device.width() * 0.5f;
  float bottom = device.height() - device.height() * 0.12f;
  Rect box{cx - boxW * 0.5f, bottom - boxH, boxW, boxH};
  UiMesh mesh;
  addRoundedRect(mesh, box, 24 * s);
  SDL_Color dark{20, 18, 30, 215};
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  for (const UiVertex& v : mesh.verts) {
    idx.push_back(static_cast<int>(verts.size()));
    verts.push_back(SDL_Vertex{SDL_FPoint{v.pos.x, v.pos.y}, dark, SDL_FPoint{0, 0}});
  }
  device.drawTriangles(nullptr, verts, idx);
  Vec2 tl{cx - pic.width * 0.5f, box.y + padY};
  Vec2 corners[4] = {tl, {tl.x + pic.width, tl.y}, {tl.x + pic.width, tl.y + pic.height}, {tl.x, tl.y + pic.height}};
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  device.drawQuad(tex, corners, uv, Color::white());
}

}  // namespace engine
