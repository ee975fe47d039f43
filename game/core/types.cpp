/*
 * Gives chapters their text names and fills chapter records from scene JSON, where an absent key
 * leaves the field's current value.
 */
#include "game/core/types.h"

#include <nlohmann/json.hpp>

#include "engine/assets/field_codec.h"

namespace game {

std::string chapterName(Chapter c) {
  switch (c) {
    case Chapter::Cheating: return "Cheating";
    case Chapter::Human: return "Human";
    case Chapter::Circle: return "Circle";
    case Chapter::Around: return "Around";
    // Catches every value outside 0..3, so 7 also gives "Max".
    default: return "Max";
  }
}

// DataChapter as a scene value: {"chapter_Name": "Human", "level_Unlock": 10, "maxLevel": 2}
void from_json(const nlohmann::json& j, DataChapter& d) {
  engine::LoadContext ctx;
  if (j.contains("chapter_Name")) engine::FieldCodec<Chapter>::read(j["chapter_Name"], d.chapter_Name, ctx);
  d.level_Unlock = j.value("level_Unlock", d.level_Unlock);
  d.maxLevel = j.value("maxLevel", d.maxLevel);
  // A chapter name error surfaces only here, after the numeric fields were written.
  if (!ctx.error.empty()) throw std::invalid_argument(ctx.error);
}

}  // namespace game
