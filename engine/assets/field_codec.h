// Reading typed fields from scene and template files.
//
// FieldCodec<T>::read(json, out, ctx) fills `out` or reports the problem on `ctx` and returns false.
// Scalars are read strictly, by the same reader as saved records (engine/core/json_scalar.h): an
// int field given 2.5 is an error that names the file and the field.
// Supported: numbers, bool, string, Vec2/Vec3 ([x, y(, z)]), Color ("#RRGGBB", "#RRGGBBAA" or
// [r, g, b(, a)] in 0..1), enums registered with EnumNames (by name or number), Ref<GameObject>
// and Ref<component> ({"ref": "id"}, resolved once the whole file exists), assets held as
// std::shared_ptr<T> (a path for the asset loader), std::vector of any of these, and plain
// records that nlohmann_json can read (from_json).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.h"
#include "engine/core/json_scalar.h"
#include "engine/core/math.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace engine {

class GameObject;
class Component;

struct LoadContext {
  std::string file;   // the file being read, for messages
  std::string where;  // the place in it ("objects[2].components[0].speed")
  std::string error;  // first problem found
  // Finds an object of the same file by id (or name); set by the loader.
  std::function<GameObject*(const std::string&)> findObject;
  // Reference assignments run once all objects of the file exist.
  std::vector<std::function<bool(LoadContext&)>> deferred;

  bool fail(const std::string& msg) {
    if (error.empty()) error = file + ": " + where + ": " + msg;
    return false;
  }
};

// Names for an enum type; specialise names() or call EnumNames<E>::set at registration.
template <typename E>
struct EnumNames {
  static std::vector<std::pair<std::string, E>>& names() { static std::vector<std::pair<std::string, E>> n; return n; }
  static void set(std::vector<std::pair<std::string, E>> n) { names() = std::move(n); }
  static const char* nameOf(E v) {
    for (auto& [k, e] : names()) if (e == v) return k.c_str();
    return "?";
  }
};

template <typename T, typename = void>
struct FieldCodec {
  static bool read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      if (j.is_number()) {
        int v = 0;
        if (std::string problem = readScalar(j, v); !problem.empty()) return ctx.fail(problem);
        out = static_cast<T>(v);
        return true;
      }
      if (j.is_string()) {
        for (auto& [k, e] : EnumNames<T>::names()) if (k == j.get<std::string>()) { out = e; return true; }
        return ctx.fail("unknown enum value \"" + j.get<std::string>() + "\"");
      }
      return ctx.fail("expected an enum name or number");
    } else {
      try {
        out = j.get<T>();
        return true;
      } catch (const std::exception& e) {
        return ctx.fail(e.what());
      }
    }
  }
};

// bool, integers, floating point and std::string: the strict scalar reader.
template <typename S>
struct FieldCodec<S, std::enable_if_t<std::is_arithmetic_v<S> || std::is_same_v<S, std::string>>> {
  static bool read(const nlohmann::json& j, S& out, LoadContext& ctx) {
    std::string problem = readScalar(j, out);
    return problem.empty() || ctx.fail(problem);
  }
};

template <> struct FieldCodec<Vec2> {
  static bool read(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return ctx.fail("expected [x, y]");
    Vec2 v;
    if (std::string problem = readScalar(j[0], v.x) + readScalar(j[1], v.y); !problem.empty()) return ctx.fail(problem);
    out = v;
    return true;
  }
};

template <> struct FieldCodec<Vec3> {
  static bool read(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 2) return ctx.fail("expected [x, y] or [x, y, z]");
    for (auto& v : j) if (!v.is_number()) return ctx.fail("expected numbers");
    Vec3 v;
    std::string problem = readScalar(j[0], v.x) + readScalar(j[1], v.y);
    if (j.size() > 2) problem += readScalar(j[2], v.z);
    if (!problem.empty()) return ctx.fail(problem);
    out = v;
    return true;
  }
};

bool parseColor(const nlohmann::json& j, Color& out);
template <> struct FieldCodec<Color> {
  static bool read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    return parseColor(j, out) || ctx.fail("expected a colour \"#RRGGBB(AA)\" or [r, g, b(, a)]");
  }
};

// Resolves {"ref": "id"} (or a bare "id" string) to an object of the same file.
GameObject* resolveObjectRef(const nlohmann::json& j, LoadContext& ctx);

// Defers a reference until the whole file exists; `assign` receives the named object.
template <typename Assign>
bool deferReference(const nlohmann::json& j, LoadContext& ctx, Assign assign) {
  auto src = j;
  auto where = ctx.where;
  ctx.deferred.push_back([src, where, assign](LoadContext& c) {
    c.where = where;
    GameObject* go = resolveObjectRef(src, c);
    return go && assign(go, c);
  });
  return true;
}

template <> struct FieldCodec<Ref<GameObject>> {
  static bool read(const nlohmann::json& j, Ref<GameObject>& out, LoadContext& ctx) {
    if (j.is_null()) { out.reset(); return true; }
    return deferReference(j, ctx, [slot = &out](GameObject* go, LoadContext&) {
      *slot = Ref<GameObject>(go);
      return true;
    });
  }
};

// {"ref": "id"} names the object; its first component of type C is taken.
template <typename C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool read(const nlohmann::json& j, Ref<C>& out, LoadContext& ctx) {
    if (j.is_null()) { out.reset(); return true; }
    return deferReference(j, ctx, [slot = &out](GameObject* go, LoadContext& c) {
      C* comp = go->getComponent<C>();
      if (!comp) return c.fail("object '" + go->name() + "' has no component of the field's type");
      *slot = Ref<C>(comp);
      return true;
    });
  }
};

// An asset by path ("art/ui/coin.svg"), loaded through the asset loader.
template <typename T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<IsAsset<T>::value>> {
  static bool read(const nlohmann::json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) { out.reset(); return true; }
    if (!j.is_string() && !j.is_object()) return ctx.fail("expected an asset path");
    std::string err;
    out = Assets::get().load<T>(j, err);
    if (!out) return ctx.fail(err);
    return true;
  }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static bool read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) return ctx.fail("expected a list");
    // Deferred references keep pointers into the vector: size it once, never grow it afterwards.
    out.clear();
    out.resize(j.size());
    std::string base = ctx.where;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.where = base + "[" + std::to_string(i) + "]";
      if (!FieldCodec<T>::read(j[i], out[i], ctx)) return false;
    }
    ctx.where = base;
    return true;
  }
};

}  // namespace engine
