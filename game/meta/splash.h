// The boot scene's controller: splash, version label, a progress bar, then the play scene.
#pragma once
#include "engine/object/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class Splash : public engine::Component {
 public:
  engine::Ref<engine::Text> textVersion;
  engine::Ref<engine::Image> imageFill;

  void start() override;
  void LoadScene();

 private:
  engine::Routine boot();
};


}  // namespace game
