/*
 * Puts the value of a clip track at a given time onto the object it animates. writeTrack first has
 * bind find the object and, where the property needs one, the component; both stay in the
 * TrackBinding, so later calls search only for what is missing. It then samples the track and
 * writes through the setter for its property. A binding belongs to one track: its sprites are
 * stored by that track's key index, so it must not be reused for another.
 */
#include "engine/animation/track_binding.h"

#include <typeindex>

#include "engine/animation/animator.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

GameObject* findTarget(GameObject& root, const std::string& path) {
  return path.empty() ? &root : root.findChild(path);
}

// The component a track writes, or null when the target has none that fits.
Component* findComponent(const AnimationTrack& track, GameObject& go) {
  switch (track.property) {
    // When an object has both kinds of component, the SpriteRenderer is chosen and the UI
    // component is left alone; Sprite tracks follow the same order.
    case TrackProperty::Color:
      if (auto* sr = go.getComponent<SpriteRenderer>()) return sr;
      return go.getComponent<Graphic>();
    case TrackProperty::Sprite:
      if (auto* sr = go.getComponent<SpriteRenderer>()) return sr;
      return go.getComponent<Image>();
    case TrackProperty::Fill:
      return go.getComponent<Image>();
    case TrackProperty::Enabled: {
      if (!track.component.empty()) {
        const auto* info = ComponentRegistry::global().find(track.component);
        if (!info) return nullptr;
        for (auto& c : go.components()) {
          const Component& comp = *c;
          // typeid on the reference gives the object's real class, and the match is exact: a
          // component derived from the named type is passed over.
          if (std::type_index(typeid(comp)) == info->type) return c.get();
        }
        return nullptr;
      }
      // Without a component name the first one that is not an Animator is taken; otherwise the
      // track could switch off the very animator playing it, which would then write nothing more.
      for (auto& c : go.components()) if (!dynamic_cast<Animator*>(c.get())) return c.get();
      return nullptr;
    }
    default:
      return nullptr;
  }
}

// Enabled has to be listed here, because writeTrack uses b.component for it without a null test.
bool needsComponent(TrackProperty p) {
  return p == TrackProperty::Color || p == TrackProperty::Sprite || p == TrackProperty::Fill || p == TrackProperty::Enabled;
}

const char* componentWanted(const AnimationTrack& t) {
  switch (t.property) {
    case TrackProperty::Color: return "SpriteRenderer or UI graphic";
    case TrackProperty::Sprite: return "SpriteRenderer or Image";
    case TrackProperty::Fill: return "Image";
    default: return t.component.empty() ? "component" : t.component.c_str();
  }
}

// A failed search is tried again on the next call, so an object or component added later is picked
// up; `reported` stays set, which keeps the retries out of the log.
bool bind(const AnimationTrack& track, TrackBinding& b, GameObject& root, const std::string& state) {
  if (!b.target) {
    // The old component belonged to the lost target, so it must be looked up afresh on the new
    // one.
    b.component.reset();
    if (GameObject* g = findTarget(root, track.path)) b.target = g;
  }
  if (b.target && needsComponent(track.property) && !b.component) {
    if (Component* c = findComponent(track, *b.target)) b.component = c;
  }
  bool ok = b.target && (!needsComponent(track.property) || b.component);
  if (!ok && !b.reported) {
    b.reported = true;
    if (!b.target)
      log::warn("animator on '{}': state '{}': no object at path '{}'; {} track skipped", root.name(), state, track.path,
                trackPropertyName(track.property));
    else
      log::warn("animator on '{}': state '{}': '{}' has no {}; {} track skipped", root.name(), state, b.target->name(),
                componentWanted(track), trackPropertyName(track.property));
  }
  return ok;
}

// A sprite that fails to load still takes a slot, so that positions match the keys: if the second
// of three fails, the list is {a, null, c} and key 2 still shows c. The flag is set whatever the
// outcome, so a failure is logged once and not retried every frame.
void loadSprites(const AnimationTrack& track, TrackBinding& b, GameObject& root) {
  b.spritesLoaded = true;
  b.sprites.clear();
  for (const std::string& path : track.sprites) {
    std::string err;
    auto s = Assets::get().load<Sprite>(nlohmann::json(path), err);
    if (!s) log::error("animator on '{}': sprite key '{}': {}", root.name(), path, err);
    b.sprites.push_back(std::move(s));
  }
}

// A key without z leaves the depth alone: (3, 4) on an object at z 5 gives (3, 4, 5). The caller
// passes z from the same space it writes, world or local.
Vec3 withZ(const AnimationTrack& track, const TrackValue& v, float keepZ) {
  return {v[0], v[1], track.hasZ ? v[2] : keepZ};
}

}  // namespace

void writeTrack(const AnimationTrack& track, TrackBinding& b, float t, GameObject& root, const std::string& state) {
  if (!bind(track, b, root, state)) return;
  GameObject& go = *b.target;
  Transform& tr = go.transform();
  switch (track.property) {
    case TrackProperty::Position: {
      TrackValue v = track.sample(t);
      tr.setPosition(withZ(track, v, tr.position().z));
      break;
    }
    case TrackProperty::LocalPosition: {
      TrackValue v = track.sample(t);
      tr.setLocalPosition(withZ(track, v, tr.localPosition().z));
      break;
    }
    case TrackProperty::Scale: {
      TrackValue v = track.sample(t);
      tr.setLocalScale(withZ(track, v, tr.localScale().z));
      break;
    }
    case TrackProperty::Rotation:
      tr.setLocalRotation(track.sample(t)[0]);
      break;
    case TrackProperty::Color: {
      TrackValue v = track.sample(t);
      Color c{v[0], v[1], v[2], v[3]};
      if (auto* sr = dynamic_cast<SpriteRenderer*>(b.component.get())) sr->setColor(c);
      else if (auto* g = dynamic_cast<Graphic*>(b.component.get())) g->setColor(c);
      break;
    }
    case TrackProperty::Sprite: {
      if (!b.spritesLoaded) loadSprites(track, b, root);
      std::size_t k = track.keyAt(t);
      // A key without a usable sprite leaves the current picture showing.
      if (k >= b.sprites.size() || !b.sprites[k]) break;
      if (auto* sr = dynamic_cast<SpriteRenderer*>(b.component.get())) {
        // Set only when it differs, as one key usually holds for many frames.
        if (sr->sprite() != b.sprites[k]) sr->setSprite(b.sprites[k]);
      } else if (auto* img = dynamic_cast<Image*>(b.component.get())) {
        if (img->sprite() != b.sprites[k]) img->setSprite(b.sprites[k]);
      }
      break;
    }
    case TrackProperty::Fill:
      if (auto* img = dynamic_cast<Image*>(b.component.get())) img->setFillAmount(track.sample(t)[0]);
      break;
    case TrackProperty::Active:
      // Sampled numbers become a switch here: 0.5 is still off, 0.51 is on.
      go.setActive(track.sample(t)[0] > 0.5f);
      break;
    case TrackProperty::Enabled:
      b.component->setEnabled(track.sample(t)[0] > 0.5f);
      break;
  }
}

}  // namespace engine
