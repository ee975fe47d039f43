// Registers the presentation-effect components (AnimationPopup, DiamondEffect, EffectCoin) by name.
#pragma once

namespace engine { class ComponentRegistry; }

namespace game {

void registerEffectComponents(engine::ComponentRegistry& reg);

}  // namespace game
