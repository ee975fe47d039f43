// The shared entrance and exit of every popup: a scale "pop" or a slide from one side, with a
// short overshoot on the way in and a short wind-up on the way out.
//
// A popup is a root object with a content child; the owner switches the root on, then asks for the
// show. Positions are the content's local position in its parent's UI units (canvas units); scales
// are uniform. Every stage uses the tween library's default ease.
//
// Calls return at once and report nothing back. A new call on a content object stops the animation
// already running on it (its remaining stages and its switch-off never happen), so a popup reopened
// while it closes stays open.
#pragma once
#include "engine/object/singleton.h"
#include "game/core/types.h"

namespace game {

class AnimationPopup : public engine::Singleton<AnimationPopup> {
 public:
  TypePopup typeShowPopup = TypePopup::Scale;  // used by Show(); scene value
  TypePopup typeHidePopup = TypePopup::Scale;  // used by Hide(); scene value
  float timeExtra = 0.1f;  // seconds of the overshoot settle (show) and of the wind-up (hide); fixed

  // Switches `obj` on and plays the show animation of `typeShow`; `time` is the main stage in
  // seconds. A null obj is logged; a type outside 0..8 does nothing at all.
  void ShowPopup(engine::GameObject* obj, TypePopup typeShow, float time);
  // Plays the hide animation of `typeHide`, then switches `obj` off and then its parent.
  // A null obj is logged; a type outside 0..8 does nothing (the popup stays on).
  void HidePopup(engine::GameObject* obj, TypePopup typeHide, float time);
  // ShowPopup / HidePopup on this component's own object with typeShowPopup / typeHidePopup, 0.25 s.
  void Show();
  void Hide();

  // Ends the animation running on `obj` (started by any animator), if any, where it stands.
  static void stopOn(engine::GameObject* obj);
};

}  // namespace game
