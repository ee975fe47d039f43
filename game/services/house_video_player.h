// The house video's overlay: a short animated clip of our own (the sun comes up over an island,
// a boat sails in, coins pop), a countdown to the reward, a progress bar and a close button.
//
// Plays in real time, so a game time scale of 0 does not hold it; pausing the app holds it.
// The provider that opened it hears how it ended (HouseVideoSdk::videoFinished). While it is up,
// only the UI gets the pointer, as when a video covers the game on a phone.
#pragma once
#include "engine/object/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

class HouseVideoSdk;

class HouseVideoPlayer : public engine::Component {
 public:
  // ---- scene data (content/prefabs/HouseVideo.json) ----
  engine::Ref<engine::Text> textCountdown;    // "Reward in 5"
  engine::Ref<engine::Image> progressFill;    // fills over the video
  engine::Ref<engine::RectTransform> sun, boat, coins, title;  // the clip's moving parts
  engine::Ref<engine::RectTransform> topBar, bottomBar;  // in the overlay's safe-area rect

  // Starts playing for `seconds` on behalf of `owner` (which outlives the overlay or detaches).
  void play(HouseVideoSdk* owner, float seconds);
  void detach() { owner_ = nullptr; }
  void setPaused(bool paused) { paused_ = paused; }

  float elapsed() const { return elapsed_; }
  float duration() const { return seconds_; }
  int secondsLeft() const;  // whole seconds still to watch, rounded up

  // The close button: ends the video early, without the reward.
  void CloseVideo();

  void update() override;
  void onEnable() override;   // the overlay owns the pointer: the game below sees none
  void onDisable() override;

 private:
  void pose();  // places the clip's parts for the current time
  void fitScreen();
  void finish(bool watchedToEnd);

  HouseVideoSdk* owner_ = nullptr;
  float seconds_ = 5.0f;
  float elapsed_ = 0;
  bool paused_ = false;
  bool done_ = false;
  engine::Vec2 sunHome_, boatHome_;
  bool homesKnown_ = false;
  bool holdingPointer_ = false;
};

}  // namespace game
