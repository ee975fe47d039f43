// The 2D colliders.
#include "engine/engine_components.h"

#include <functional>
#include <type_traits>

#include "engine/assets/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace engine {

namespace {

// A field that goes through the collider's setter, so changes after loading rebuild the shape.
template <typename C, typename V>
std::function<bool(C&, const nlohmann::json&, LoadContext&)> viaSetter(void (C::*set)(V)) {
  // The lambda keeps its own copy of the member pointer, so it can outlive this call.
  return [set](C& c, const nlohmann::json& j, LoadContext& ctx) {
    // Decay strips const and reference from the setter's parameter type, leaving a plain value to
    // read into. A failed read returns before the setter runs, so the component keeps its old
    // value.
    std::decay_t<V> v{};
    if (!FieldCodec<std::decay_t<V>>::read(j, v, ctx)) return false;
    (c.*set)(std::move(v));
    return true;
  };
}

}  // namespace

// The concrete colliders name Collider2D as their base instead of repeating isTrigger and offset.
void registerPhysicsComponents(ComponentRegistry& reg) {
  reg.add<Collider2D>("Collider2D")
      .setter("isTrigger", viaSetter(&Collider2D::setIsTrigger))
      .setter("offset", viaSetter(&Collider2D::setOffset));
  reg.add<BoxCollider2D>("BoxCollider2D").base<Collider2D>().setter("size", viaSetter(&BoxCollider2D::setSize));
  reg.add<CircleCollider2D>("CircleCollider2D").base<Collider2D>().setter("radius", viaSetter(&CircleCollider2D::setRadius));
  reg.add<PolygonCollider2D>("PolygonCollider2D").base<Collider2D>().setter("points", viaSetter(&PolygonCollider2D::setPoints));
  // Reading points replaces the whole line through setPoints and marks a full rebuild; the cheaper
  // append path is reached through addPoint.
  reg.add<EdgeCollider2D>("EdgeCollider2D")
      .base<Collider2D>()
      .setter("points", viaSetter(&EdgeCollider2D::setPoints))
      .setter("edgeRadius", viaSetter(&EdgeCollider2D::setEdgeRadius));
}

}  // namespace engine
