// The coin-star fly effect that pays coins: stars pop up around a launch point, wobble, fly one
// after another to a coin counter and each pays its share when it lands, plays the achievement
// sound and bumps the counter. The flight is the payment: nothing is paid before a star lands.
//
// Two flights: to the play scene's counter (level rewards, through
// GamePlayManager::SetTextDiamondEffect) and to the building panel's counter (coins for a video,
// straight into the island progress record's balance).
//
// Stars and landing points may be UI objects (canvas units) or world objects (world units); a
// landing point in the other space is converted through the screen. One per play scene; reached
// through Instance().
//
// Flights may overlap: each pays its own count per star. A star still in the air when a newer
// flight relaunches it lands at that moment (pays, sounds, bumps), so no coin is ever lost.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/object/singleton.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/text.h"

namespace game {

class DiamondEffect : public engine::Singleton<DiamondEffect> {
 public:
  using ObjRef = engine::Ref<engine::GameObject>;

  // ---- scene values ----
  engine::Ref<engine::Animator> animDiamond;          // restarted on each play-scene landing (optional)
  engine::Ref<engine::Animator> animDiamondBuilding;  // restarted on each building landing (optional)
  std::vector<ObjRef> star;  // the coin stars, launched in this order; empty: built from the template
  ObjRef end;                // the play-scene counter; unset: the object of GamePlayManager's txt_coin
  ObjRef endBuilding;        // the building panel's counter
  float timeMove = 0.6f;     // seconds of one star's flight
  float timeScale = 0.35f;   // seconds of a star's wobble before it flies
  engine::Ease easeScale = engine::Ease::OutQuad;  // wobble ease (shakes keep their own envelope)
  engine::Ease easeMove = engine::Ease::InQuad;
  engine::Vec2 xRan{-160, 160};  // (min, max) of a star's random horizontal start offset
  engine::Vec2 yRan{-120, 120};  // (min, max) of the vertical offset
  float timeDelay = 0.1f;        // seconds between one star's launch and the next
  float strength = 0.4f;         // wobble strength, on every axis
  // With `star` empty: stars built from "prefabs/CoinStar" under this object (or, when it is on no
  // canvas, under the canvas of the play-scene counter), made again if they die.
  int starCount = 5;
  engine::Ref<engine::Text> txtCoinBuilding;  // the building panel's coin text, refreshed on its landings

  // ---- runtime ----
  engine::Vec3 cache{};                 // launch centre: the first star's world position at start
  engine::WaitForSeconds waitFor{0.1f};  // the pause between launches
  std::int32_t count_gem = 0;           // coins per landing star of the latest start call

  void start() override;

  // Flies every star to `end`; each landing adds `countgem` coins to the play-scene balance.
  void StartFlyDiamond(int countgem);
  // Flies every star to `endBuilding`; each landing adds `countgem` coins to the island balance and
  // shows it in txtCoinBuilding.
  void StartFlyDiamond1(int countgem);

  // The point `target` occupies, expressed in the space `mover` moves in (world or canvas units).
  static engine::Vec3 landingPoint(const engine::GameObject& mover, const engine::GameObject& target);

 private:
  enum class Flight { GamePlay, Building };
  struct Bump {  // the counter punch of one counter object
    ObjRef target;
    engine::Vec3 rest{1, 1, 1};
    engine::TweenHandle tween;
  };

  struct Landing {  // one star's trip: what it pays, where it lands, whether it has
    Flight flight;
    int count;
    ObjRef counter;
    bool done = false;
  };

  void prepare();     // sets waitFor and the stars (with cache) up; remakes template stars that died
  void buildStars();  // starCount stars from the template
  void takeStars();   // cache and rest scales from the current stars
  engine::GameObject* starParent() const;
  engine::Routine fly(Flight flight, int count);
  void launch(std::size_t i, Flight flight, int count);
  engine::GameObject* landingObject(Flight flight) const;
  // The landing step: counter animation, payment, sound; the star is switched off when given.
  static void land(const engine::Ref<DiamondEffect>& self, Landing& trip, engine::GameObject* starObj);
  void bump(Flight flight, engine::GameObject* counter);
  static void pay(Flight flight, int count, engine::Text* buildingText);

  bool prepared_ = false;
  bool builtStars_ = false;  // the stars come from the template (not from the scene)
  std::vector<engine::Vec3> restScale_;                 // each star's scale at start, restored at every launch
  std::vector<std::shared_ptr<Landing>> trips_;         // the latest trip of each star
  std::vector<Bump> bumps_;
};

}  // namespace game
