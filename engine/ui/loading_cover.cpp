#include "engine/ui/loading_cover.h"

#include <algorithm>

#include "engine/core/engine_config.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/art_prefetch.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool LoadingCover::anyHolding(const World& world) {
  bool holding = false;
  world.forEachObject([&](GameObject& g) {
    if (holding || !g.activeInHierarchy()) return;
    if (auto* c = g.getComponent<LoadingCover>();
        c && c->isActiveAndEnabled() && (c->state_ == State::Up || c->state_ == State::Deciding))
      holding = true;
  });
  return holding;
}

void LoadingCover::awake() {
  image_ = gameObject()->getComponent<Image>();
  if (!image_) {
    log::warn("loading cover '{}' has no Image to cover the screen with", gameObject()->name());
    state_ = State::Down;
    return;
  }
  alpha_ = image_->color().a > 0 ? image_->color().a : 1.0f;
  // Hidden until its first frame's update has looked at what the scene still needs: a scene whose
  // objects start a frame late (loaded by a routine) never flashes the cover.
  setAlpha(0);
  image_->setRaycastTarget(false);
}

void LoadingCover::setAlpha(float a) {
  if (!image_) return;
  Color c = image_->color();
  c.a = a;
  image_->setColor(c);
}

void LoadingCover::goUp() {
  state_ = State::Up;
  upAt_ = Time::unscaledTime();
  upFrame_ = Time::frameCount();
  setAlpha(alpha_);
  image_->setRaycastTarget(true);  // taps under an opaque cover are ignored
  log::debug("loading cover up: {} picture(s) being drawn", ArtPrefetch::get().pending());
}

void LoadingCover::lift(const char* why) {
  log::debug("loading cover lifts after {:.2f} s ({})", Time::unscaledTime() - upAt_, why);
  if (image_) image_->setRaycastTarget(false);  // the scene shows: taps reach it
  if (fadeSeconds_ <= 0) {
    state_ = State::Down;
    gameObject()->setActive(false);
    return;
  }
  // This frame already shows the scene through the fade's first step.
  state_ = State::Fading;
  fadeAt_ = Time::unscaledTime() - std::max(Time::unscaledDeltaTime(), 1e-3f);
  fade();
}

void LoadingCover::fade() {
  const float t = static_cast<float>((Time::unscaledTime() - fadeAt_) / fadeSeconds_);
  if (t >= 1) {
    state_ = State::Down;
    setAlpha(alpha_);  // as the file has it, should the object be shown again
    gameObject()->setActive(false);
  } else {
    setAlpha(alpha_ * (1 - std::clamp(t, 0.0f, 1.0f)));
  }
}

void LoadingCover::update() {
  switch (state_) {
    case State::Deciding: {
      // A run that draws no frames has nothing to hide.
      const auto* cfg = world().service<const EngineConfig>();
      const bool rendersFrames = !cfg || !cfg->headless || cfg->renderEveryFrame;
      if (rendersFrames && ArtPrefetch::get().pending() > 0) {
        goUp();
      } else {
        state_ = State::Down;
        gameObject()->setActive(false);
      }
      return;
    }
    case State::Up: {
      const UiSystem* ui = world().service<UiSystem>();
      // A covered frame after the one that put the cover up (that one builds the scene and does
      // not warm) found nothing left to ready, and the worker has nothing pending.
      const bool warmed = ui && ui->lastWarm().frame > upFrame_ && !ui->lastWarm().foundWork;
      const size_t pending = ArtPrefetch::get().pending();
      if (warmed && pending == 0) {
        lift("ready");
      } else if (Time::unscaledTime() - upAt_ >= maxSeconds_) {
        log::debug("loading cover: lifted at its {:.1f} s cap with {} picture(s) still being drawn or sent{}", maxSeconds_,
                   pending, warmed ? "" : ", the covered frames still readying what lies under it");
        lift("cap");
      }
      return;
    }
    case State::Fading: fade(); return;
    case State::Down: return;
  }
}

}  // namespace engine
