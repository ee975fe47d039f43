// The animation components.
#include "engine/engine_components.h"

#include "engine/animation/animator.h"
#include "engine/assets/component_registry.h"

namespace engine {

// speed goes through setSpeed, while the other two are bound straight to members.
void registerAnimationComponents(ComponentRegistry& reg) {
  reg.add<Animator>("Animator")
      .field("controller", &Animator::controller_)
      .setter("speed", [](Animator& a, const nlohmann::json& j, LoadContext& ctx) {
        float s = 1;
        // A value that cannot be read stops here, so the animator keeps the speed it had.
        if (!FieldCodec<float>::read(j, s, ctx)) return false;
        a.setSpeed(s);
        return true;
      })
      .field("unscaledTime", &Animator::unscaledTime_);
}

}  // namespace engine
