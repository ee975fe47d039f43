// An animation clip: keyed tracks over a duration, plus events that call methods by name.
// The file format is described in engine/animation/FORMAT.md; clips live inside controllers.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct LoadContext;

enum class TrackProperty {
  Position,       // world position, [x, y(, z)]
  LocalPosition,  // position relative to the parent, [x, y(, z)]
  Scale,          // local scale, [x, y(, z)] or one number for x and y
  Rotation,       // local rotation, degrees
  Color,          // SpriteRenderer or UI graphic colour, "#RRGGBB(AA)" or [r, g, b(, a)]
  Sprite,         // SpriteRenderer or Image sprite, a content path (always step)
  Fill,           // Image fill amount, 0..1
  Active,         // the object's active flag (always step)
  Enabled,        // a component's enabled flag (always step)
};

enum class TrackInterp { Linear, Step };

using TrackValue = std::array<float, 4>;  // x y z / r g b a / one number / 0 or 1

struct AnimationTrack {
  std::string path;        // object below the animator's object, "a/b"; "" is the object itself
  TrackProperty property = TrackProperty::Position;
  TrackInterp interp = TrackInterp::Linear;
  std::string component;   // Enabled: registered type name of the component (empty: first non-Animator)
  bool hasZ = true;        // Position/Scale keys give z; otherwise the target keeps its own z
  std::vector<float> times;          // seconds, ascending
  std::vector<TrackValue> values;    // one per key
  std::vector<std::string> sprites;  // Sprite: one content path per key

  // Index of the key in force at t: the last at or before t (0 before the first key).
  std::size_t keyAt(float t) const;
  // The value at t: linear between keys (unless step), held before the first and after the last.
  TrackValue sample(float t) const;
};

struct AnimationEvent {
  float time = 0;           // seconds into the clip
  std::string method;       // registered method of a component on the animator's object
  nlohmann::json argument;  // passed to the method (null: none)
};

struct AnimationClip {
  float duration = 0;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // ascending by time

  // Reads a clip object; on a problem returns false with ctx.error naming the place.
  static bool fromJson(const nlohmann::json& j, AnimationClip& out, LoadContext& ctx);
};

const char* trackPropertyName(TrackProperty p);

}  // namespace engine
