// The coin-star fly effect that pays coins: stars pop up around a launch point, wobble, fly one
// after another to a coin counter and each brings its share onto the counter when it lands, plays
// the achievement sound and bumps the counter.
//
// The coins are paid (and stored) the moment a flight starts: the flight only shows them
// arriving. A game killed while stars are in the air keeps every coin, and a star that lands
// later adds nothing more. While stars fly, a counter shows the balance less the coins still in
// the air (coinsInFlight), so it still counts up star by star.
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
// flight relaunches it lands at that moment (shows its share, sounds, bumps). A star that dies in
// the air, or an effect switched off mid-flight, shows what it carried at once.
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

  // Adds `countgem` coins per star to the play-scene balance at once (stored) and flies every star
  // to `end`; each landing shows its share on the counter.
  void StartFlyDiamond(int countgem);
  // Adds `countgem` coins per star to the island balance at once (stored) and flies every star to
  // `endBuilding`; each landing shows its share in txtCoinBuilding.
  void StartFlyDiamond1(int countgem);

  // ======== the project's own helpers ========
  enum class Flight { GamePlay, Building };
  void update() override;
  void onDisable() override;
  // Coins already paid whose stars are still on their way to that flight's counter (0 while the
  // effect is switched off).
  int coinsInFlight(Flight flight) const;
  // The same, for the effect of the running world, or 0 when there is none.
  static int coinsInFlightNow(Flight flight);

  // The point `target` occupies, expressed in the space `mover` moves in (world or canvas units).
  static engine::Vec3 landingPoint(const engine::GameObject& mover, const engine::GameObject& target);

 private:
  void settleOwed(bool all);  // see update() and onDisable()
  struct Bump {  // the counter punch of one counter object
    ObjRef target;
    engine::Vec3 rest{1, 1, 1};
    engine::TweenHandle tween;
  };

  struct Landing {  // one star's trip: the share it shows, where it lands, whether it has
    Flight flight;
    int count;
    std::size_t index;  // in `star`
    ObjRef starObj;
    ObjRef counter;
    bool launched = false;
    bool done = false;
  };
  using Trip = std::shared_ptr<Landing>;

  void prepare();     // sets waitFor and the stars (with cache) up; remakes template stars that died
  void buildStars();  // starCount stars from the template
  void takeStars();   // cache and rest scales from the current stars
  engine::GameObject* starParent() const;
  void startFlight(Flight flight, int count);
  engine::Routine fly(std::vector<Trip> trips);
  void launch(const Trip& trip);
  engine::GameObject* landingObject(Flight flight) const;
  // The landing step: counter animation, the share shown, sound; the star is switched off when
  // given (also for a trip already settled, so no star is left hanging in the air).
  static void land(const engine::Ref<DiamondEffect>& self, Landing& trip, engine::GameObject* starObj);
  void bump(Flight flight, engine::GameObject* counter);
  // Adds `total` coins to the flight's balance and stores it.
  static void pay(Flight flight, int total, engine::Text* buildingText);
  // Refreshes the flight's counter: the balance less what is still in the air.
  static void showArrived(Flight flight, engine::Text* buildingText);

  bool prepared_ = false;
  bool builtStars_ = false;  // the stars come from the template (not from the scene)
  std::vector<engine::Vec3> restScale_;                 // each star's scale at start, restored at every launch
  std::vector<Trip> trips_;                             // the latest trip of each star
  std::vector<Trip> owed_;                              // paid trips not yet landed, launched or not
  std::vector<Bump> bumps_;
};

}  // namespace game
