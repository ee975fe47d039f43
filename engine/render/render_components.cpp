// The render components and their scene-file fields.
#include "engine/engine_components.h"

#include "engine/assets/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

// A [min, max] pair; a single number means min = max.
bool readRange(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
  // A single number fills both ends: 2 becomes {2, 2}, which leaves nothing random.
  if (j.is_number()) {
    out = {j.get<float>(), j.get<float>()};
    return true;
  }
  // Exactly two numbers pass. Their order is not checked here; pick() sorts the ends when a value
  // is drawn, so [3, 1] acts as [1, 3].
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  // out is still untouched here, so a rejected value leaves the field as it was.
  return ctx.fail("expected a number or [min, max]");
}

// T must derive from WorldRenderer, or the casts do not compile. The builder comes by reference,
// so callers keep it in a named variable.
template <typename T> void addSorting(ComponentRegistry::Builder<T>& b) {
  b.field("sortingOrder", static_cast<int T::*>(&WorldRenderer::sortingOrder))
      .field("sortingLayer", static_cast<int T::*>(&WorldRenderer::sortingLayer));
}

}  // namespace

void registerRenderComponents(ComponentRegistry& reg) {
  // SpriteRenderer is the first type added below, so finding it means the registry has already
  // been through here; dropping it from the set would break this test.
  if (reg.find(typeid(SpriteRenderer))) return;  // once per registry
  EnumNames<SpriteMaskInteraction>::set({{"None", SpriteMaskInteraction::None},
                                         {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
                                         {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});

  auto sprite = reg.add<SpriteRenderer>("SpriteRenderer");
  sprite.field("sprite", &SpriteRenderer::sprite_)
      .field("color", &SpriteRenderer::color_)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("maskInteraction", &SpriteRenderer::maskInteraction);
  addSorting(sprite);

  reg.add<SpriteMask>("SpriteMask").field("radius", &SpriteMask::radius);

  auto line = reg.add<LineRenderer>("LineRenderer");
  line.field("positions", &LineRenderer::positions)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("widthStart", &LineRenderer::widthStart)
      .field("widthEnd", &LineRenderer::widthEnd)
      .setter("width",
              [](LineRenderer& l, const nlohmann::json& j, LoadContext& ctx) {
                if (!j.is_number()) return ctx.fail("expected a number");
                // Goes through setWidth instead of writing a member directly, as the fields above
                // do.
                l.setWidth(j.get<float>());
                return true;
              })
      .field("color", &LineRenderer::color);
  addSorting(line);

  reg.add<Camera>("Camera")
      .field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor);

  auto ps = reg.add<ParticleSystem>("ParticleSystem");
  // Builds a setter for one Vec2 member, so lifetime, speed and startSize share readRange.
  auto range = [](Vec2 ParticleSystem::*m) {
    // m is captured by value because the setter outlives this call; a reference would dangle.
    return [m](ParticleSystem& p, const nlohmann::json& j, LoadContext& ctx) { return readRange(j, p.*m, ctx); };
  };
  // Values are bounded where they are used: emit keeps a lifetime at 1 ms or more, and simulate
  // treats a negative rate as 0. sprite_ is private and can be named here because ParticleSystem
  // befriends this function.
  ps.field("duration", &ParticleSystem::duration)
      .field("loop", &ParticleSystem::loop)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("rate", &ParticleSystem::rate)
      .setter("lifetime", range(&ParticleSystem::lifetime))
      .setter("speed", range(&ParticleSystem::speed))
      .setter("startSize", range(&ParticleSystem::startSize))
      .field("endSizeFactor", &ParticleSystem::endSizeFactor)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("gravity", &ParticleSystem::gravity)
      .field("spreadAngle", &ParticleSystem::spreadAngle)
      .field("shapeRadius", &ParticleSystem::shapeRadius)
      .field("sprite", &ParticleSystem::sprite_)
      .method("Play", &ParticleSystem::play)
      .method("Stop", &ParticleSystem::stop)
      .method("Clear", &ParticleSystem::clear);
  addSorting(ps);
}

}  // namespace engine
