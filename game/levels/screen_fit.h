// Fitting a level to the screen it is played on, from tall 9:21 phones to 3:4 tablets.
//
// PlayfieldFit (on the play scene's camera) keeps the whole width of the play field in view: on a
// screen narrower than 9:16 the camera shows more height instead of cutting the art at the sides.
//
// BackgroundFill (on a level's background picture) fills whatever the picture does not cover
// (the sides on a tablet, the top and bottom on a tall phone) by stretching the picture's
// outermost pixels out to the view's edges: skies and floors run on, nothing is scaled or cut.
#pragma once
#include <array>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine { class ComponentRegistry; }

namespace game {

class PlayfieldFit : public engine::Component {
 public:
  float minWidth = 11.25f;      // world units that always fit across (the 9:16 reference width)
  float minHalfHeight = 10.0f;  // the camera's half-height where the width already fits

  void awake() override;
  void update() override;

  // The half-height that shows `minWidth` across a screen of that size.
  static float halfHeightFor(int screenWidth, int screenHeight, float minWidth, float minHalfHeight);

 private:
  void fit();
};

// InterfaceFit (on a screen-space canvas) keeps the interface at its reference size on whichever
// side is short: screens narrower than the reference keep its width, wider ones (tablets) its
// height, so nothing of the interface runs off the screen or into another part of it.
class InterfaceFit : public engine::Component {
 public:
  void awake() override;
  void update() override;
  static float matchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight);
};

class BackgroundFill : public engine::Component {
 public:
  int edgePixels = 2;  // how many outermost texture pixels are stretched

  void start() override;
  void update() override;

 private:
  void rebuild();
  engine::Rect lastView_{};
  engine::Rect lastPicture_{};
  std::array<engine::Ref<engine::GameObject>, 8> pieces_{};  // left, right, bottom, top, 4 corners
};


}  // namespace game
