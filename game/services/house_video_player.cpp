#include "game/services/house_video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "game/services/house_video_sdk.h"

namespace game {

namespace {
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

void HouseVideoPlayer::play(HouseVideoSdk* owner, float seconds) {
  owner_ = owner;
  seconds_ = std::max(0.1f, seconds);
  elapsed_ = 0;
  done_ = false;
  fitScreen();
  pose();
}

void HouseVideoPlayer::fitScreen() {
  engine::Platform* found = world().service<engine::Platform>();
  if (!found) return;
  auto& platform = *found;
  engine::Canvas* canvas = gameObject()->getComponent<engine::Canvas>();
  // The clip is drawn for a tall phone: a wider screen keeps its height, a taller one its width.
  if (canvas && platform.screenWidth() > 0) {
    float aspect = float(platform.screenHeight()) / float(platform.screenWidth());
    canvas->setMatchWidthOrHeight(aspect < canvas->referenceHeight() / canvas->referenceWidth() ? 1.0f : 0.0f);
  }
  // The bars hang from the overlay's safe-area rect (its ChangeSaveArea), clear of a notch or bar.
}

int HouseVideoPlayer::secondsLeft() const {
  return std::max(0, static_cast<int>(std::ceil(seconds_ - elapsed_ - 1e-4f)));
}

void HouseVideoPlayer::onEnable() {
  engine::InputSystem* input = world().service<engine::InputSystem>();
  if (holdingPointer_ || !input) return;
  input->holdForUi(true);
  holdingPointer_ = true;
}

void HouseVideoPlayer::onDisable() {
  engine::InputSystem* input = world().service<engine::InputSystem>();
  if (!holdingPointer_ || !input) return;
  input->holdForUi(false);
  holdingPointer_ = false;
}

void HouseVideoPlayer::CloseVideo() { finish(false); }

void HouseVideoPlayer::update() {
  if (done_ || paused_) return;
  elapsed_ += engine::Time::unscaledDeltaTime();
  pose();
  if (elapsed_ >= seconds_) finish(true);
}

void HouseVideoPlayer::pose() {
  if (!homesKnown_) {
    if (sun) sunHome_ = sun->anchoredPosition();
    if (boat) boatHome_ = boat->anchoredPosition();
    homesKnown_ = true;
  }
  float t = std::min(elapsed_, seconds_);
  float u = t / seconds_;
  if (textCountdown) {
    int left = secondsLeft();
    textCountdown->setText(left > 0 ? "Reward in " + std::to_string(left) : "Reward earned!");
  }
  if (progressFill) progressFill->setFillAmount(u);
  // The sun rises over the first half and keeps a slow bob.
  if (sun) sun->setAnchoredPosition({sunHome_.x, sunHome_.y - 420 * (1 - smooth(u * 2)) + 12 * std::sin(t * 2.0f)});
  // The boat sails in from the left and rocks on the swell.
  if (boat) {
    boat->setAnchoredPosition({boatHome_.x - 900 * (1 - smooth(u * 1.6f)), boatHome_.y + 10 * std::sin(t * 3.0f)});
    boat->transform().setLocalRotation(4 * std::sin(t * 3.0f + 0.6f));
  }
  // Coins pop in once the boat has landed, then pulse.
  if (coins) {
    float pop = smooth((u - 0.55f) / 0.15f);
    float s = pop * (1 + 0.08f * std::sin(t * 6.0f));
    coins->transform().setLocalScale({s, s, 1});
  }
  // The title pops up at the start, with a little overshoot.
  if (title) {
    float p = std::clamp(t / 0.5f, 0.0f, 1.0f);
    float s = p < 1 ? smooth(p) * (1 + 0.15f * std::sin(p * 3.14159f)) : 1.0f;
    title->transform().setLocalScale({s, s, 1});
  }
}

void HouseVideoPlayer::finish(bool watchedToEnd) {
  if (done_) return;
  done_ = true;
  HouseVideoSdk* owner = owner_;
  owner_ = nullptr;
  if (owner) owner->videoFinished(this, watchedToEnd);
  else if (gameObject()) world().destroy(gameObject());  // nobody is listening
}

}  // namespace game
