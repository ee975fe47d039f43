// One of the four walls around a Draw level's checkpoints: the drawn line touching it spoils the
// stroke.
#pragma once
#include "engine/object/component.h"

namespace game {

class Wall : public engine::Component {
 public:
  void onTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
