// The presentation effects: popups, flying coins and stars, counting text, light sweeps and spins,
// the safe area and the frame-rate label.
#include "game/game_components.h"

#include "engine/assets/component_registry.h"
#include "game/effects/animation_popup.h"
#include "game/effects/diamond_effect.h"
#include "game/effects/effect_coin.h"
#include "game/effects/change_save_area.h"
#include "game/effects/effect_up_score.h"
#include "game/effects/hide_helpers.h"
#include "game/effects/rotate.h"
#include "game/effects/shining.h"
#include "game/effects/show_fps.h"

namespace game {

// The strings are the names that scene data binds to, separate from the C++ identifiers: a member
// can be renamed by changing its pointer here, while changing a string breaks the scenes that use
// it.
void registerEffectsComponents(engine::ComponentRegistry& reg) {
  reg.add<AnimationPopup>("AnimationPopup")
      .field("typeShowPopup", &AnimationPopup::typeShowPopup)
      .field("typeHidePopup", &AnimationPopup::typeHidePopup)
      .method("Show", &AnimationPopup::Show)
      .method("Hide", &AnimationPopup::Hide);
  reg.add<DiamondEffect>("DiamondEffect")
      .field("animDiamond", &DiamondEffect::animDiamond)
      .field("animDiamondBuilding", &DiamondEffect::animDiamondBuilding)
      .field("star", &DiamondEffect::star)
      .field("end", &DiamondEffect::end)
      .field("endBuilding", &DiamondEffect::endBuilding)
      .field("timeMove", &DiamondEffect::timeMove)
      .field("timeScale", &DiamondEffect::timeScale)
      .field("easeScale", &DiamondEffect::easeScale)
      .field("easeMove", &DiamondEffect::easeMove)
      .field("xRan", &DiamondEffect::xRan)
      .field("yRan", &DiamondEffect::yRan)
      .field("timeDelay", &DiamondEffect::timeDelay)
      .field("strength", &DiamondEffect::strength)
      .field("starCount", &DiamondEffect::starCount)
      .field("txtCoinBuilding", &DiamondEffect::txtCoinBuilding)
      .method("StartFlyDiamond", &DiamondEffect::StartFlyDiamond)
      .method("StartFlyDiamond1", &DiamondEffect::StartFlyDiamond1);
  // Nothing to bind: its state is set per flight, and &EffectCoin::SetUp alone would be ambiguous
  // between the two overloads.
  reg.add<EffectCoin>("EffectCoin");
  // Just the tuning values are listed. startOnce() finds the text on the same object and derives
  // timeHalfEffect from timeEffect (10 gives 5), so a bound value for either would be overwritten.
  reg.add<EffectUpScore>("EffectUpScore")
      .field("timeEffect", &EffectUpScore::timeEffect)
      .field("colorEffect", &EffectUpScore::colorEffect)
      .field("addSizeFont", &EffectUpScore::addSizeFont);
  reg.add<ChangeSaveArea>("ChangeSaveArea").field("SafeAreaRect", &ChangeSaveArea::SafeAreaRect);
  // Left unset, textFPS just makes the label routine skip its write.
  reg.add<ShowFps>("ShowFps").field("textFPS", &ShowFps::textFPS);
  // image and sprite are left out because awake() looks both up on the same object.
  reg.add<Shining>("Shining")
      .field("width", &Shining::width)
      .field("shiningTime", &Shining::shiningTime)
      .field("waitForSeconds", &Shining::waitForSeconds);
  // No angle field: start() overwrites it from the transform, and the speed is a constant.
  reg.add<Rotate>("Rotate");
  reg.add<SetActive>("SetActive").method("ActiveFalse", &SetActive::ActiveFalse);
  reg.add<BoxGiftProcess>("BoxGiftProcess").method("Hide", &BoxGiftProcess::Hide);
}

}  // namespace game
