#include "game/effects/diamond_effect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_play_manager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kStarTemplate = "prefabs/CoinStar";
constexpr int kVibrato = 10;
constexpr float kRandomness = 90;
constexpr float kBumpTime = 0.2f;   // seconds of the counter punch
constexpr float kBumpSize = 0.25f;  // the punch's peak, as a fraction of the counter's scale

float between(Vec2 range) { return engine::Random::range(std::min(range.x, range.y), std::max(range.x, range.y)); }

}  // namespace

void DiamondEffect::start() { prepare(); }

void DiamondEffect::prepare() {
  if (prepared_) return;
  prepared_ = true;
  if (star.empty() && starCount > 0) {
    auto& world = engine::Engine::get().world();
    for (int i = 0; i < starCount; ++i) {
      engine::LoadResult r = engine::SceneLoader::instantiate(kStarTemplate, world, gameObject());
      if (!r.ok() || r.roots.empty()) {
        engine::log::error("DiamondEffect: cannot build coin stars from {}: {}", kStarTemplate,
                           r.notFound ? std::string("template not found") : r.error);
        break;
      }
      r.roots[0]->setActive(false);
      star.emplace_back(r.roots[0]);
    }
  }
  restScale_.clear();
  for (auto& s : star) restScale_.push_back(s ? s->transform().localScale() : Vec3{1, 1, 1});
  for (auto& s : star) {
    if (s) {
      cache = s->transform().position();
      break;
    }
  }
  waitFor = engine::WaitForSeconds{timeDelay};
}

void DiamondEffect::StartFlyDiamond(int countgem) {
  count_gem = countgem;
  prepare();
  if (!isActiveAndEnabled()) {
    // An inactive effect cannot run its flight; the coins are still owed.
    engine::log::warn("DiamondEffect: inactive, paying {} coins per star without the flight", countgem);
    for (auto& s : star) if (s) pay(Flight::GamePlay, countgem, nullptr);
    return;
  }
  startRoutine(fly(Flight::GamePlay, countgem));
}

void DiamondEffect::StartFlyDiamond1(int countgem) {
  count_gem = countgem;
  prepare();
  if (!isActiveAndEnabled()) {
    engine::log::warn("DiamondEffect: inactive, paying {} coins per star without the flight", countgem);
    for (auto& s : star) if (s) pay(Flight::Building, countgem, txtCoinBuilding.get());
    return;
  }
  startRoutine(fly(Flight::Building, countgem));
}

// The count travels with the flight, so a flight started meanwhile cannot change what this one pays.
engine::Routine DiamondEffect::fly(Flight flight, int count) {
  if (star.empty()) engine::log::warn("DiamondEffect: no coin stars; the flight pays nothing");
  for (std::size_t i = 0; i < star.size(); ++i) {
    GameObject* s = star[i].get();
    if (!s) continue;
    s->setActive(true);
    const float rx = between(xRan);
    const float ry = between(yRan);
    s->transform().setPosition({cache.x + rx, cache.y + ry, cache.z});
    if (i < restScale_.size()) s->transform().setLocalScale(restScale_[i]);
    launch(s, flight, count);
    co_await waitFor;
  }
}

void DiamondEffect::launch(GameObject* s, Flight flight, int count) {
  engine::Ref<DiamondEffect> self(this);
  ObjRef starRef(s);
  // Callbacks hold weak handles only: a star, counter or effect may die while a star is in the air.
  auto land = [self, starRef, flight, count](ObjRef counter) {
    DiamondEffect* me = self.get();
    if (me) me->bump(flight, counter.get());
    pay(flight, count, me ? me->txtCoinBuilding.get() : nullptr);
    GameManager::Instance()->PlaySoundAchieved();
    if (GameObject* st = starRef.get()) st->setActive(false);
  };
  engine::tween::shakeScale(s, timeScale, Vec3{strength, strength, strength}, kVibrato, kRandomness, true)
      .ease(easeScale)
      .onComplete([self, starRef, flight, land] {
        GameObject* st = starRef.get();
        DiamondEffect* me = self.get();
        if (!st) return;
        GameObject* target = nullptr;
        if (me && flight == Flight::Building) target = me->endBuilding.get();
        if (me && flight == Flight::GamePlay) {
          target = me->end.get();
          if (!target) {
            engine::Text* txt = GamePlayManager::Instance()->txt_coin.get();
            target = txt ? txt->gameObject() : nullptr;
          }
        }
        // Without a landing point the star lands where it is: the coins are still paid.
        if (!target || target->isPendingDestroy()) {
          land(ObjRef());
          return;
        }
        // The landing point is read now, so a counter that moved during the wobble is still reached.
        engine::tween::move(st, landingPoint(*st, *target), me->timeMove)
            .ease(me->easeMove)
            .onComplete([land, counter = ObjRef(target)] { land(counter); });
      });
}

void DiamondEffect::pay(Flight flight, int count, engine::Text* buildingText) {
  if (flight == Flight::GamePlay) {
    GamePlayManager::Instance()->SetTextDiamondEffect(count);
    return;
  }
  GameManager* gm = GameManager::Instance();
  gm->data.coin += count;
  if (buildingText) buildingText->setText(std::to_string(gm->data.coin));
}

void DiamondEffect::bump(Flight flight, GameObject* counter) {
  engine::Animator* anim = (flight == Flight::GamePlay ? animDiamond : animDiamondBuilding).get();
  if (anim) {
    const auto& ctrl = anim->controller();
    if (ctrl && !ctrl->layers().empty()) {
      const engine::AnimatorLayer& layer = ctrl->layers()[0];
      if (layer.defaultState >= 0 && layer.defaultState < static_cast<int>(layer.states.size()))
        anim->play(layer.states[layer.defaultState].name, 0, 0);
    }
    return;
  }
  if (!counter) return;
  std::erase_if(bumps_, [](const Bump& b) { return !b.target; });
  auto it = std::find_if(bumps_.begin(), bumps_.end(), [&](const Bump& b) { return b.target.get() == counter; });
  if (it == bumps_.end()) it = bumps_.insert(bumps_.end(), Bump{ObjRef(counter), counter->transform().localScale(), {}});
  // A landing during the previous punch restarts it from the rest scale, so punches never add up.
  if (it->tween.isActive()) {
    it->tween.kill();
    counter->transform().setLocalScale(it->rest);
  } else {
    it->rest = counter->transform().localScale();
  }
  const Vec3 rest = it->rest;
  it->tween = engine::tween::value(counter, 0, 1, kBumpTime, [ref = ObjRef(counter), rest](float v) {
                if (GameObject* g = ref.get())
                  g->transform().setLocalScale(v >= 1 ? rest : rest * (1 + kBumpSize * std::sin(engine::kPi * v)));
              }).ease(engine::Ease::Linear);
}

Vec3 DiamondEffect::landingPoint(const GameObject& mover, const GameObject& target) {
  engine::Canvas* moverCanvas = mover.getComponentInParent<engine::Canvas>();
  engine::Canvas* targetCanvas = target.getComponentInParent<engine::Canvas>();
  const Vec3 p = target.transform().position();
  if ((moverCanvas == nullptr) == (targetCanvas == nullptr)) return p;
  const float z = mover.transform().position().z;
  const engine::CameraView view = engine::Camera::currentView();
  if (targetCanvas) {
    // A counter on the interface, a star in the world.
    engine::Canvas* root = targetCanvas->rootCanvas();
    Vec2 canvasPt = root->gameObject()->transform().inverseTransformPoint(p.xy());
    return Vec3(view.screenToWorld(root->canvasToScreen(canvasPt)), z);
  }
  // A counter in the world, a star on the interface.
  engine::Canvas* root = moverCanvas->rootCanvas();
  Vec2 canvasPt = root->screenToCanvas(view.worldToScreen(p.xy()));
  return Vec3(root->gameObject()->transform().transformPoint(canvasPt), z);
}

}  // namespace game
