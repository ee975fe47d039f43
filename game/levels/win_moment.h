// The moment a level is won: a short "Level complete!" banner in the bottom band (the picture
// above stays clear for the payoff) until the Next button shows, and the coins each button will
// collect written on it ("+5" on Next, "+10" on double coins). Coins are paid by those buttons,
// so the win screen says what each one is worth.
#pragma once
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

namespace engine { class ComponentRegistry; }

namespace game {

class WinMoment : public engine::Component {
 public:
  engine::Ref<engine::GameObject> banner;  // "Level complete!", shown from the win to the Next button
  engine::Ref<engine::Text> nextCoins;     // on the Next button
  engine::Ref<engine::Text> doubleCoins;   // on the double-coins button
  float popSeconds = 0.25f;                // the banner pops in over this time

  void start() override;
  void update() override;

  // Coins a collect with `multiplier` pays (each coin star pays `multiplier`).
  static int coinsFor(int multiplier);

 private:
  bool won_ = false;
};


}  // namespace game
