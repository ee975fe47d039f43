// Keeps one interface rectangle inside the screen's safe area (the part free of notches, rounded
// corners and system bars) and follows the safe area when it changes, for example on rotation.
// The rectangle's anchors are set to the safe area's fractions of the canvas; its offsets stay, so
// with zero offsets it covers exactly the safe area.
#pragma once
#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ChangeSaveArea : public engine::Component {
 public:
  // ======== given members ========
  engine::Ref<engine::RectTransform> SafeAreaRect;  // may be unset: the safe area is still tracked
  engine::IntRect lastSafeArea{};                   // the safe area last applied, in screen pixels
  engine::Ref<engine::Canvas> canvas;

  void awake() override;
  void start() override;
  void update() override;

 private:
  void ApplySafeArea();
};

}  // namespace game
