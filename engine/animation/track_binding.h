// One clip track attached to an object of an animator's subtree, and the writing of its values.
//
// The target is found by path below the animator's object when first needed (and again if it is
// destroyed). A path or component that cannot be found is skipped, with one log line per binding.
#pragma once
#include <memory>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace engine {

class Sprite;

struct TrackBinding {
  Ref<GameObject> target;
  Ref<Component> component;                      // written component (colour, sprite, fill, enabled)
  std::vector<std::shared_ptr<Sprite>> sprites;  // Sprite tracks: one per key, loaded on first use
  bool spritesLoaded = false;
  bool reported = false;                         // the missing target was logged already
};

// Writes the track's value at `t` seconds onto its target. `root` is the animator's object;
// `state` names the state in the log line.
void writeTrack(const AnimationTrack& track, TrackBinding& b, float t, GameObject& root, const std::string& state);

}  // namespace engine
