#include "game/effects/diamond_effect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/saturate.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/object/world.h"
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

// n shares of `count` coins, held to the int range.
int times(int n, int count) {
  const long long v = static_cast<long long>(n) * count;
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float between(Vec2 range) { return engine::Random::range(std::min(range.x, range.y), std::max(range.x, range.y)); }

}  // namespace

void DiamondEffect::start() { prepare(); }

void DiamondEffect::prepare() {
  if (!prepared_) {
    prepared_ = true;
    builtStars_ = star.empty() && starCount > 0;
    waitFor = engine::WaitForSeconds{timeDelay};
    if (!builtStars_) takeStars();
  }
  // Stars of our own making may have died with a scene this effect outlived: make them again.
  if (builtStars_ && (star.empty() || std::any_of(star.begin(), star.end(), [](const ObjRef& s) { return !s; })))
    buildStars();
}

void DiamondEffect::buildStars() {
  auto& world = this->world();
  GameObject* parent = starParent();
  star.resize(static_cast<std::size_t>(starCount));
  trips_.resize(star.size());
  for (std::size_t i = 0; i < star.size(); ++i) {
    ObjRef& slot = star[i];
    if (slot) continue;  // a live star may be in the air: keep it
    trips_[i].reset();   // the dead star's trip died with it
    engine::LoadResult r = engine::SceneLoader::instantiate(kStarTemplate, world, parent);
    if (!r.ok() || r.roots.empty()) {
      engine::log::error("DiamondEffect: cannot build coin stars from {}: {}", kStarTemplate,
                         r.notFound ? std::string("template not found") : r.error);
      break;
    }
    r.roots[0]->setActive(false);
    slot = r.roots[0];
  }
  takeStars();
}

void DiamondEffect::takeStars() {
  restScale_.resize(star.size(), Vec3{1, 1, 1});
  trips_.resize(star.size());
  for (std::size_t i = 0; i < star.size(); ++i) {
    GameObject* s = star[i].get();
    if (s && !(trips_[i] && !trips_[i]->done)) restScale_[i] = s->transform().localScale();
  }
  for (auto& s : star) {
    if (s) {
      cache = s->transform().position();
      break;
    }
  }
}

// The template stars are interface objects: they need a canvas to be seen. An effect that is not on
// one (made by Instance(), say) lends them the canvas of the play-scene counter.
GameObject* DiamondEffect::starParent() const {
  GameObject* own = gameObject();
  if (own->getComponentInParent<engine::Canvas>()) return own;
  if (GameObject* counter = landingObject(Flight::GamePlay)) {
    if (auto* canvas = counter->getComponentInParent<engine::Canvas>()) return canvas->rootCanvas()->gameObject();
  }
  return own;
}

void DiamondEffect::StartFlyDiamond(int countgem) {
  count_gem = countgem;
  prepare();
  startFlight(Flight::GamePlay, countgem);
}

void DiamondEffect::StartFlyDiamond1(int countgem) {
  count_gem = countgem;
  prepare();
  startFlight(Flight::Building, countgem);
}

// The coins are paid before the first star leaves: a flight is a picture of a payment already
// made and stored, so nothing a kill interrupts can take coins back or pay them twice.
void DiamondEffect::startFlight(Flight flight, int count) {
  engine::Text* buildingText = txtCoinBuilding.get();
  const auto live = static_cast<int>(std::count_if(star.begin(), star.end(), [](const ObjRef& s) { return bool(s); }));
  if (!isActiveAndEnabled()) {
    // An inactive effect cannot run its flight; the coins arrive at once.
    engine::log::warn("DiamondEffect: inactive, paying {} coins per star without the flight", count);
    pay(flight, times(live, count), buildingText);
    showArrived(flight, buildingText);
    return;
  }
  if (live == 0) engine::log::warn("DiamondEffect: no coin stars; the flight pays nothing");
  // The trips count as in the air before the payment, so the counter waits for the stars.
  std::vector<Trip> trips;
  for (std::size_t i = 0; i < star.size(); ++i) {
    if (!star[i]) continue;
    trips.push_back(std::make_shared<Landing>(Landing{flight, count, i, star[i], {}, false, false}));
    owed_.push_back(trips.back());
  }
  pay(flight, times(live, count), buildingText);
  startRoutine(fly(std::move(trips)));
}

// The count travels with the flight, so a flight started meanwhile cannot change what this one shows.
engine::Routine DiamondEffect::fly(std::vector<Trip> trips) {
  for (const Trip& trip : trips) {
    if (trip->done) continue;
    if (!trip->starObj || trip->index >= star.size() || star[trip->index] != trip->starObj) {
      // The star died before its turn: what it would have carried is shown at once.
      trip->done = true;
      showArrived(trip->flight, txtCoinBuilding.get());
      continue;
    }
    launch(trip);
    co_await waitFor;
  }
}

void DiamondEffect::launch(const Trip& trip) {
  const std::size_t i = trip->index;
  GameObject* s = trip->starObj.get();
  engine::Ref<DiamondEffect> self(this);
  if (trips_.size() < star.size()) trips_.resize(star.size());
  if (auto& old = trips_[i]; old && !old->done) {
    // Still on an earlier flight: that trip ends here rather than fight the new one for the star.
    engine::tween::killAll(s);
    if (!old->counter) old->counter = landingObject(old->flight);
    land(self, *old, nullptr);
  }

  s->setActive(true);
  const float rx = between(xRan);
  const float ry = between(yRan);
  s->transform().setPosition({cache.x + rx, cache.y + ry, cache.z});
  if (i < restScale_.size()) s->transform().setLocalScale(restScale_[i]);

  trip->launched = true;
  trips_[i] = trip;
  // Callbacks hold weak handles only: a star, counter or effect may die while a star is in the air.
  ObjRef starRef(s);
  engine::tween::shakeScale(s, timeScale, Vec3{strength, strength, strength}, kVibrato, kRandomness, true)
      .ease(easeScale)
      .onComplete([self, starRef, trip] {
        GameObject* st = starRef.get();
        DiamondEffect* me = self.get();
        if (!st) return;
        if (trip->done) {  // settled meanwhile (the effect was switched off)
          st->setActive(false);
          return;
        }
        GameObject* target = me ? me->landingObject(trip->flight) : nullptr;
        // Without a landing point the star lands where it is.
        if (!target || target->isPendingDestroy()) {
          land(self, *trip, st);
          return;
        }
        trip->counter = target;
        // The landing point is read now, so a counter that moved during the wobble is still reached.
        engine::tween::move(st, landingPoint(*st, *target), me->timeMove)
            .ease(me->easeMove)
            .onComplete([self, starRef, trip] { land(self, *trip, starRef.get()); });
      });
}

int DiamondEffect::coinsInFlight(Flight flight) const {
  if (!isActiveAndEnabled()) return 0;
  long long sum = 0;
  for (const Trip& t : owed_)
    if (!t->done && t->flight == flight && t->starObj) sum += t->count;
  return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

int DiamondEffect::coinsInFlightNow(Flight flight) {
  DiamondEffect* de = Existing();
  return de ? de->coinsInFlight(flight) : 0;
}

// A star destroyed in the air never lands: the counter is told what it carried.
void DiamondEffect::update() { settleOwed(false); }

// Switched off (or going with its scene), the routine stops: every coin still on its way is shown.
void DiamondEffect::onDisable() { settleOwed(true); }

// Drops the trips that landed, and shows as arrived those whose star is gone (`all`: every trip).
void DiamondEffect::settleOwed(bool all) {
  bool play = false, building = false;
  std::erase_if(owed_, [&](const Trip& t) {
    if (t->done) return true;
    if (!all && t->starObj) return false;
    t->done = true;
    (t->flight == Flight::GamePlay ? play : building) = true;
    return true;
  });
  if (play) showArrived(Flight::GamePlay, nullptr);
  if (building) showArrived(Flight::Building, txtCoinBuilding.get());
}

GameObject* DiamondEffect::landingObject(Flight flight) const {
  if (flight == Flight::Building) return endBuilding.get();
  if (end) return end.get();
  // Looked up, not made: finding a landing point is no reason to create a play controller.
  GamePlayManager* gpm = GamePlayManager::Existing(&world());
  engine::Text* txt = gpm ? gpm->txt_coin.get() : nullptr;
  return txt ? txt->gameObject() : nullptr;
}

void DiamondEffect::land(const engine::Ref<DiamondEffect>& self, Landing& trip, GameObject* starObj) {
  if (trip.done) {
    if (starObj) starObj->setActive(false);
    return;
  }
  trip.done = true;
  DiamondEffect* me = self.get();
  if (me) me->bump(trip.flight, trip.counter.get());
  showArrived(trip.flight, me ? me->txtCoinBuilding.get() : nullptr);
  GameManager::Instance()->PlaySoundAchieved();
  if (starObj) starObj->setActive(false);
}

void DiamondEffect::pay(Flight flight, int total, engine::Text* buildingText) {
  if (total == 0) return;
  if (flight == Flight::GamePlay) {
    // The play controller stores the balance as it changes.
    GamePlayManager::Instance()->SetTextDiamondEffect(total);
    return;
  }
  GameManager* gm = GameManager::Instance();
  gm->data.coin = engine::saturatingAdd(gm->data.coin, total);
  gm->SaveData();
  showArrived(flight, buildingText);
}

void DiamondEffect::showArrived(Flight flight, engine::Text* buildingText) {
  if (flight == Flight::GamePlay) {
    GamePlayManager* gpm = GamePlayManager::Existing();
    if (gpm && !gpm->isPendingDestroy()) gpm->refreshCoinCounter();
    return;
  }
  if (!buildingText) return;
  const int shown = GameManager::Instance()->data.coin - coinsInFlightNow(Flight::Building);
  buildingText->setText(std::to_string(std::max(0, shown)));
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
