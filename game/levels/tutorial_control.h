// A component some tutorial templates carry; it has no behaviour of its own.
#pragma once
#include "engine/object/component.h"

namespace game {

class TutorialControl : public engine::Component {};

}  // namespace game
