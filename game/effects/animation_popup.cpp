#include "game/effects/animation_popup.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;

// Distances in the parent's UI units: the horizontal slides start or end a screen width and a bit
// off-centre, the vertical ones well past the top or bottom; both overshoot by the same nudge.
constexpr float kSlideX = 2200;
constexpr float kSlideY = 1200;
constexpr float kNudge = 100;
constexpr float kPop = 1.1f;  // scale reached by the overshoot and the wind-up
constexpr float kOwnTime = 0.25f;

struct Stage {
  Vec3 to;         // scale: to.x, uniform; move: the local position
  float duration;  // seconds
};

// What one call does: an optional value set at once, then the stages in order.
struct Plan {
  bool scale = false;        // stages tween the uniform scale (else the local position)
  std::optional<Vec3> start;  // set before the first stage
  std::vector<Stage> stages;
};

bool validType(TypePopup t) { return static_cast<int>(t) >= 0 && static_cast<int>(t) <= 8; }

Plan showPlan(TypePopup type, float time, float extra) {
  auto slide = [&](Vec3 from, Vec3 overshoot) {
    return Plan{false, from, {{overshoot, time}, {Vec3{}, extra}}};
  };
  auto straight = [&](Vec3 from) { return Plan{false, from, {{Vec3{}, time}}}; };
  switch (type) {
    case TypePopup::Scale: return Plan{true, Vec3{}, {{Vec3{kPop, kPop, kPop}, time}, {Vec3{1, 1, 1}, extra}}};
    case TypePopup::LeftToRight: return slide({-kSlideX, 0}, {kNudge, 0});
    case TypePopup::RightToLeft: return slide({kSlideX, 0}, {-kNudge, 0});
    case TypePopup::UpToDown: return slide({0, kSlideY}, {0, -kNudge});
    case TypePopup::DownToUp: return slide({0, -kSlideY}, {0, kNudge});
    case TypePopup::LeftToRightDefault: return straight({-kSlideX, 0});
    case TypePopup::RightToLeftDefault: return straight({kSlideX, 0});
    case TypePopup::UpToDownDefault: return straight({0, kSlideY});
    case TypePopup::DownToUpDefault: return straight({0, -kSlideY});
  }
  return {};
}

// `at`: the content's local position when the hide is asked for; the wind-up starts from it.
Plan hidePlan(TypePopup type, float time, float extra, Vec3 at) {
  auto windUp = [&](Vec3 back, Vec3 away) { return Plan{false, {}, {{back, extra}, {away, time}}}; };
  auto straight = [&](Vec3 away) { return Plan{false, {}, {{away, time}}}; };
  switch (type) {
    case TypePopup::Scale: return Plan{true, {}, {{Vec3{kPop, kPop, kPop}, extra}, {Vec3{}, time}}};
    case TypePopup::LeftToRight: return windUp({at.x - kNudge, 0}, {kSlideX, 0});
    case TypePopup::RightToLeft: return windUp({at.x + kNudge, 0}, {-kSlideX, 0});
    case TypePopup::UpToDown: return windUp({0, at.y + kNudge}, {0, -kSlideY});
    case TypePopup::DownToUp: return windUp({0, at.y - kNudge}, {0, kSlideY});
    case TypePopup::LeftToRightDefault: return straight({kSlideX, 0});
    case TypePopup::RightToLeftDefault: return straight({-kSlideX, 0});
    case TypePopup::UpToDownDefault: return straight({0, -kSlideY});
    case TypePopup::DownToUpDefault: return straight({0, kSlideY});
  }
  return {};
}

// One animation of one content object. The tween callbacks hold it, not the animator, so the
// stages play out even if the animator that started them is gone.
struct Run {
  engine::Ref<GameObject> content;
  Plan plan;
  std::size_t next = 0;
  bool switchOff = false;  // a hide: switch the content and its parent off after the last stage
  bool over = false;       // finished or stopped
  engine::TweenHandle current;
};

// Runs of every animator, so that any new call on a content object can stop the old one.
std::vector<std::shared_ptr<Run>>& runs() {
  static std::vector<std::shared_ptr<Run>> all;
  return all;
}

void playNext(const std::shared_ptr<Run>& run) {
  if (run->over) return;
  GameObject* go = run->content.get();
  if (!go) {
    run->over = true;
    return;
  }
  if (run->next >= run->plan.stages.size()) {
    run->over = true;
    if (run->switchOff) {
      go->setActive(false);
      if (GameObject* parent = go->parent()) parent->setActive(false);
    }
    return;
  }
  const Stage st = run->plan.stages[run->next++];
  engine::TweenHandle h = run->plan.scale ? engine::tween::scale(go, st.to.x, st.duration)
                                          : engine::tween::localMove(go, st.to, st.duration);
  h.onComplete([run] { playNext(run); });
  run->current = h;
}

void launch(GameObject* obj, Plan plan, bool switchOff) {
  AnimationPopup::stopOn(obj);
  auto run = std::make_shared<Run>();
  run->content = obj;
  run->switchOff = switchOff;
  if (plan.start) {
    if (plan.scale) obj->transform().setLocalScale(*plan.start);
    else obj->transform().setLocalPosition(*plan.start);
  }
  run->plan = std::move(plan);
  runs().push_back(run);
  playNext(run);
}

}  // namespace

void AnimationPopup::stopOn(GameObject* obj) {
  auto& all = runs();
  for (auto& run : all) {
    if (run->over || run->content.get() != obj) continue;
    run->over = true;
    run->current.kill();
  }
  std::erase_if(all, [](const std::shared_ptr<Run>& r) { return r->over || !r->content; });
}

void AnimationPopup::ShowPopup(GameObject* obj, TypePopup typeShow, float time) {
  if (!obj) {
    engine::log::error("AnimationPopup: ShowPopup without a content object");
    return;
  }
  if (!validType(typeShow)) return;
  obj->setActive(true);
  launch(obj, showPlan(typeShow, std::max(time, 0.0f), timeExtra), false);
}

void AnimationPopup::HidePopup(GameObject* obj, TypePopup typeHide, float time) {
  if (!obj) {
    engine::log::error("AnimationPopup: HidePopup without a content object");
    return;
  }
  if (!validType(typeHide)) return;
  launch(obj, hidePlan(typeHide, std::max(time, 0.0f), timeExtra, obj->transform().localPosition()), true);
}

void AnimationPopup::Show() { ShowPopup(gameObject(), typeShowPopup, kOwnTime); }

void AnimationPopup::Hide() { HidePopup(gameObject(), typeHidePopup, kOwnTime); }

}  // namespace game
