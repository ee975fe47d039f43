// A component some templates carry; it has no behaviour of its own.
#pragma once
#include "engine/object/component.h"

namespace game {

class GamePlayManagerModeCut : public engine::Component {};

}  // namespace game
