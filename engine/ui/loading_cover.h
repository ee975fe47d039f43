// A scene's loading cover: a full-screen plain Image at the top of the scene's canvas that hides
// the scene's first frames while its pictures are still being made, so that no frame of a scene
// switch draws them on the main thread.
//
// On the scene's first frame (after its objects started, so a level set up in a start() counts)
// the cover goes up only when the art worker has pictures pending; otherwise it never shows and
// the scene looks as it would without it (a scene whose art was drawn ahead). While it is up the
// frames draw only the cover, and the covered frames ready what lies under it (UiSystem's and the
// renderer's warm step: texts, tints, SDL textures, pictures sent to the worker). It lifts, with a
// short fade, on the first frame after a covered frame whose warm step found nothing left to ready
// while the worker has nothing pending; or at its cap (maxSeconds), logging what was still
// pending, so that a picture that fails never keeps the screen covered.
//
// Taps while the cover is opaque are ignored: the cover is a raycast target and no button, and a
// player cannot aim at what is hidden. Once it fades, taps reach the scene. Pointer scripts' named
// clicks wait for an opaque cover to lift (see engine/app/pointer_script.cpp).
//
// Runs without rendered frames (a plain headless run draws only for a screenshot) have nothing to
// hide: the cover stays down there, and such runs repeat frame for frame as before.
#pragma once

#include <cstdint>

#include "engine/object/component.h"

namespace engine {

class ComponentRegistry;
class Image;
class World;

class LoadingCover : public Component {
 public:
  enum class State { Deciding, Up, Fading, Down };
  State state() const { return state_; }
  bool up() const { return state_ == State::Up; }  // opaque: hides the scene, takes the taps
  float maxSeconds() const { return maxSeconds_; }
  void setMaxSeconds(float s) { maxSeconds_ = s > 0 ? s : 0; }
  float fadeSeconds() const { return fadeSeconds_; }
  void setFadeSeconds(float s) { fadeSeconds_ = s > 0 ? s : 0; }

  // True when a loading cover of the loaded scenes is opaque, or has not yet looked at its scene
  // (its first frame's update is still to come): a named click, or pictures of another scene to
  // draw ahead, wait for it.
  static bool anyHolding(const World& world);

  void awake() override;
  void update() override;

 private:
  friend void registerUiComponents(ComponentRegistry& reg);
  void goUp();
  void lift(const char* why);
  void fade();
  void setAlpha(float a);

  float maxSeconds_ = 1.5f;
  float fadeSeconds_ = 0.15f;
  State state_ = State::Deciding;
  Image* image_ = nullptr;
  float alpha_ = 1;            // the Image's own alpha, restored as the cover's opacity
  double upAt_ = 0;            // unscaled time the cover went up
  double fadeAt_ = 0;          // unscaled time the fade began
  std::int64_t upFrame_ = -1;  // the frame it went up on
};

}  // namespace engine
