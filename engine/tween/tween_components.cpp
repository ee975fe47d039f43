// The tween values scene files name (eases and loop types); tweens themselves are no components.
#include "engine/engine_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/field_codec.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

void registerTweenComponents(ComponentRegistry&) {
  std::vector<std::pair<std::string, Ease>> eases;
  for (int i = 0; i < easeCount(); ++i) eases.emplace_back(easeName(static_cast<Ease>(i)), static_cast<Ease>(i));
  EnumNames<Ease>::set(std::move(eases));
  EnumNames<LoopType>::set({{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
}

}  // namespace engine
