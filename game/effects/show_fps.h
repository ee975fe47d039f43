// A frame-rate label: twice a second it shows the rate of the frame that just ran ("FPS: 50"),
// the rate of that single frame, not an average.
#pragma once
#include <string>

#include "engine/object/component.h"
#include "engine/time/routine.h"
#include "engine/ui/text.h"

namespace game {

class ShowFps : public engine::Component {
 public:
  // ======== given members ========
  engine::Ref<engine::Text> textFPS;

  void start() override;

  // ======== the project's own helpers ========
  // "FPS: " and 1 / frameSeconds in the default float text ("FPS: 50" for 0.02 s).
  static std::string label(float frameSeconds);

 private:
  engine::Routine labelRoutine();
};

}  // namespace game
