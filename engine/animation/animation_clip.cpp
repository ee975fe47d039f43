/*
 * Parses animation clips from JSON and evaluates their tracks at a given time. fromJson reads the
 * duration before tracks and events, because key and event times are checked against it; readTrack
 * settles a track's property first, because readValue picks the expected JSON type by it.
 * ctx.where is moved to each element before it is checked, so an error names its place, and is put
 * back to the caller's place on success. Sampling relies on what parsing sets up: times ascending,
 * with one entry in values for each.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <numeric>

#include "engine/assets/field_codec.h"

namespace engine {
namespace {

struct PropertyName {
  const char* name;
  TrackProperty property;
};
// Used in both directions: readTrack looks a file's spelling up here, and trackPropertyName goes
// from the enum value back to the name. A property without a row here cannot be loaded.
constexpr PropertyName kProperties[] = {
    {"position", TrackProperty::Position}, {"localPosition", TrackProperty::LocalPosition},
    {"scale", TrackProperty::Scale},       {"rotation", TrackProperty::Rotation},
    {"color", TrackProperty::Color},       {"sprite", TrackProperty::Sprite},
    {"fill", TrackProperty::Fill},         {"active", TrackProperty::Active},
    {"enabled", TrackProperty::Enabled},
};

// A path or a flag has nothing between two keys, so readTrack forces Step on these whatever
// "interp" says.
bool alwaysStep(TrackProperty p) {
  return p == TrackProperty::Sprite || p == TrackProperty::Active || p == TrackProperty::Enabled;
}

// Reads one key's value for the track's property. dims: how many numbers a vector key gave.
bool readValue(const nlohmann::json& v, AnimationTrack& t, TrackValue& out, int& dims, LoadContext& ctx) {
  out = {0, 0, 0, 0};
  // Stays 0 for everything but vectors, so readTrack's check for equal coordinate counts passes on
  // the other tracks.
  dims = 0;
  switch (t.property) {
    case TrackProperty::Position:
    case TrackProperty::LocalPosition:
    case TrackProperty::Scale: {
      // One number scales x and y alike: 1.5 becomes {1.5, 1.5, 0, 0} with dims 2. Such keys can
      // share a track with [x, y] keys but not with [x, y, z] ones.
      if (t.property == TrackProperty::Scale && v.is_number()) {
        out = {v.get<float>(), v.get<float>(), 0, 0};
        dims = 2;
        return true;
      }
      if (!v.is_array() || v.size() < 2 || v.size() > 3) return ctx.fail("expected [x, y] or [x, y, z]");
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return ctx.fail("expected numbers");
        out[i] = v[i].get<float>();
      }
      dims = static_cast<int>(v.size());
      return true;
    }
    case TrackProperty::Rotation:
    case TrackProperty::Fill:
      if (!v.is_number()) return ctx.fail("expected a number");
      out[0] = v.get<float>();
      return true;
    case TrackProperty::Color: {
      Color c;
      if (!parseColor(v, c)) return ctx.fail("expected a colour \"#RRGGBB(AA)\" or [r, g, b(, a)]");
      out = {c.r, c.g, c.b, c.a};
      return true;
    }
    case TrackProperty::Sprite:
      if (!v.is_string()) return ctx.fail("expected a sprite path");
      // The path goes to the track and out stays all zero. readTrack calls this in time order, so
      // sprites[k] belongs to times[k].
      t.sprites.push_back(v.get<std::string>());
      return true;
    case TrackProperty::Active:
    case TrackProperty::Enabled:
      if (!v.is_boolean()) return ctx.fail("expected true or false");
      out[0] = v.get<bool>() ? 1.0f : 0.0f;
      return true;
  }
  return ctx.fail("unknown property");
}

// Appends to times, values and sprites, so t must arrive freshly constructed. On failure t may be
// partly filled and ctx.where is not put back.
bool readTrack(const nlohmann::json& j, AnimationTrack& t, float duration, LoadContext& ctx) {
  const std::string base = ctx.where;
  if (!j.is_object()) return ctx.fail("expected a track object");
  if (j.contains("path")) {
    if (!j["path"].is_string()) { ctx.where = base + ".path"; return ctx.fail("expected a string"); }
    t.path = j["path"].get<std::string>();
  }
  if (!j.contains("property") || !j["property"].is_string()) {
    ctx.where = base + ".property";
    return ctx.fail("expected one of position, localPosition, scale, rotation, color, sprite, fill, active, enabled");
  }
  std::string prop = j["property"].get<std::string>();
  auto it = std::find_if(std::begin(kProperties), std::end(kProperties), [&](const PropertyName& p) { return prop == p.name; });
  if (it == std::end(kProperties)) { ctx.where = base + ".property"; return ctx.fail("unknown property \"" + prop + "\""); }
  t.property = it->property;
  if (j.contains("interp")) {
    ctx.where = base + ".interp";
    const auto& i = j["interp"];
    // A value that is not a string compares unequal to both names and ends in the same error.
    if (i == "linear") t.interp = TrackInterp::Linear;
    else if (i == "step") t.interp = TrackInterp::Step;
    else return ctx.fail("expected \"linear\" or \"step\"");
  }
  // Done after "interp" is parsed, so a misspelt value is still reported on a sprite or flag
  // track.
  if (alwaysStep(t.property)) t.interp = TrackInterp::Step;
  if (j.contains("component")) {
    ctx.where = base + ".component";
    if (!j["component"].is_string()) return ctx.fail("expected a component type name");
    t.component = j["component"].get<std::string>();
  }
  ctx.where = base + ".keys";
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) return ctx.fail("expected a list of [time, value] keys");
  const auto& keys = j["keys"];
  // Keys are kept in time order whatever order the file lists them in.
  std::vector<std::size_t> order(keys.size());
  // Sorts indices instead of the keys themselves, so errors can name a key by its position in the
  // file: keys at 0.5 and 0 give the order {1, 0}.
  std::iota(order.begin(), order.end(), 0);
  // Every key's shape is checked before the sort, whose comparator calls get<float>() on the time
  // and would throw on, say, a string.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ctx.where = base + ".keys[" + std::to_string(i) + "]";
    const auto& k = keys[i];
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return ctx.fail("expected [time, value]");
    float time = k[0].get<float>();
    // The slack absorbs rounding in the file: with a duration of 0.5, a key at 0.50005 is accepted
    // and keeps its time, while an event there is clamped to 0.5.
    if (time < 0 || time > duration + 1e-4f) return ctx.fail("key time outside the clip (0.." + std::to_string(duration) + " s)");
  }
  // Stable, so keys at the same time stay in file order; keyAt settles on the last of them, which
  // makes such a pair an instant jump.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a][0].get<float>() < keys[b][0].get<float>(); });
  int firstDims = -1;
  for (std::size_t i : order) {
    ctx.where = base + ".keys[" + std::to_string(i) + "]";
    TrackValue v;
    int dims = 0;
    if (!readValue(keys[i][1], t, v, dims, ctx)) return false;
    if (firstDims < 0) firstDims = dims;
    else if (dims != firstDims) return ctx.fail("every key of a track needs the same number of coordinates");
    t.times.push_back(keys[i][0].get<float>());
    t.values.push_back(v);
  }
  // Scalar, colour, sprite and flag tracks get false here too, since their dims is 0.
  t.hasZ = firstDims == 3;
  ctx.where = base;
  return true;
}

}  // namespace

const char* trackPropertyName(TrackProperty p) {
  for (const PropertyName& n : kProperties) if (n.property == p) return n.name;
  return "?";
}

// With times {0, 0.5, 0.5, 1}, t = 0.5 gives 2, the later of the equal keys. An empty track gives
// 0 as well, so callers must check for keys before indexing.
std::size_t AnimationTrack::keyAt(float t) const {
  // Few keys per track: a forward scan beats a search in practice.
  std::size_t k = 0;
  while (k + 1 < times.size() && times[k + 1] <= t) ++k;
  return k;
}

TrackValue AnimationTrack::sample(float t) const {
  if (values.empty()) return {0, 0, 0, 0};
  std::size_t k = keyAt(t);
  // The last test catches a t before the first key, where the fraction would be negative and
  // extrapolate backwards.
  if (interp == TrackInterp::Step || k + 1 >= times.size() || t <= times[k]) return values[k];
  float span = times[k + 1] - times[k];
  // Here t lies between the two keys, so f stays within 0..1: keys at 1 and 3 with values 10 and
  // 20 give f = 0.25 and 12.5 at t = 1.5.
  float f = span > 0 ? (t - times[k]) / span : 1.0f;
  TrackValue out;
  for (int i = 0; i < 4; ++i) out[i] = values[k][i] + (values[k + 1][i] - values[k][i]) * f;
  return out;
}

bool AnimationClip::fromJson(const nlohmann::json& j, AnimationClip& out, LoadContext& ctx) {
  const std::string base = ctx.where;
  if (!j.is_object()) return ctx.fail("expected a clip object {\"duration\", \"loop\", \"tracks\", \"events\"}");
  // From here on a failure leaves out partly filled, so it is usable only when this returns true.
  out = AnimationClip{};
  if (j.contains("duration")) {
    ctx.where = base + ".duration";
    if (!j["duration"].is_number() || j["duration"].get<float>() < 0) return ctx.fail("expected a duration in seconds (0 or more)");
    // Without a "duration" it stays 0, and then only keys and events at about time 0 pass the
    // range checks.
    out.duration = j["duration"].get<float>();
  }
  if (j.contains("loop")) {
    ctx.where = base + ".loop";
    if (!j["loop"].is_boolean()) return ctx.fail("expected true or false");
    out.loop = j["loop"].get<bool>();
  }
  if (j.contains("tracks")) {
    ctx.where = base + ".tracks";
    if (!j["tracks"].is_array()) return ctx.fail("expected a list of tracks");
    out.tracks.resize(j["tracks"].size());
    for (std::size_t i = 0; i < out.tracks.size(); ++i) {
      ctx.where = base + ".tracks[" + std::to_string(i) + "]";
      if (!readTrack(j["tracks"][i], out.tracks[i], out.duration, ctx)) return false;
    }
  }
  if (j.contains("events")) {
    ctx.where = base + ".events";
    if (!j["events"].is_array()) return ctx.fail("expected a list of [time, \"Method\"] events");
    for (std::size_t i = 0; i < j["events"].size(); ++i) {
      ctx.where = base + ".events[" + std::to_string(i) + "]";
      const auto& e = j["events"][i];
      if (!e.is_array() || e.size() < 2 || e.size() > 3 || !e[0].is_number() || !e[1].is_string())
        return ctx.fail("expected [time, \"Method\"] or [time, \"Method\", argument]");
      float time = e[0].get<float>();
      if (time < 0 || time > out.duration + 1e-4f) return ctx.fail("event time outside the clip");
      // Clamped because a clip that does not loop stops its clock at the duration: an event left
      // slightly beyond could be out of reach and never fire.
      out.events.push_back({std::min(time, out.duration), e[1].get<std::string>(), e.size() == 3 ? e[2] : nlohmann::json()});
    }
    // Events at the same time keep their file order, and the animator fires them in that order.
    std::stable_sort(out.events.begin(), out.events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  ctx.where = base;
  return true;
}

}  // namespace engine
