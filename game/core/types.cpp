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
    default: return "Max";
  }
}

void registerGameEnums() {
  using engine::EnumNames;
  EnumNames<GameMode>::set({{"Draw", GameMode::Draw}, {"Delete", GameMode::Delete}, {"Search", GameMode::Search},
                            {"Drag", GameMode::Drag}, {"Xray", GameMode::Xray}});
  EnumNames<GameState>::set({{"Playing", GameState::Playing}, {"Win", GameState::Win}, {"Success", GameState::Success}});
  EnumNames<Chapter>::set({{"Cheating", Chapter::Cheating}, {"Human", Chapter::Human}, {"Circle", Chapter::Circle},
                           {"Around", Chapter::Around}, {"Max", Chapter::Max}});
  EnumNames<TypePopup>::set({{"Scale", TypePopup::Scale}, {"LeftToRight", TypePopup::LeftToRight},
                             {"RightToLeft", TypePopup::RightToLeft}, {"UpToDown", TypePopup::UpToDown},
                             {"DownToUp", TypePopup::DownToUp}, {"LeftToRightDefault", TypePopup::LeftToRightDefault},
                             {"RightToLeftDefault", TypePopup::RightToLeftDefault},
                             {"UpToDownDefault", TypePopup::UpToDownDefault},
                             {"DownToUpDefault", TypePopup::DownToUpDefault}});
  EnumNames<CurrentPopup>::set({{"GamePlay", CurrentPopup::GamePlay}, {"Setting", CurrentPopup::Setting},
                                {"PopupRate", CurrentPopup::PopupRate}});
  EnumNames<TypeEmoji>::set({{"Tym", TypeEmoji::Tym}, {"Socool", TypeEmoji::Socool}, {"Moaz", TypeEmoji::Moaz},
                             {"Think", TypeEmoji::Think}, {"Cry", TypeEmoji::Cry}, {"Haha", TypeEmoji::Haha},
                             {"Angry", TypeEmoji::Angry}, {"Woaw", TypeEmoji::Woaw}, {"Smirked", TypeEmoji::Smirked},
                             {"SideSmile", TypeEmoji::SideSmile}, {"Blink", TypeEmoji::Blink}, {"Like", TypeEmoji::Like}});
}

// DataChapter as a scene value: {"chapter_Name": "Human", "level_Unlock": 10, "maxLevel": 2}
void from_json(const nlohmann::json& j, DataChapter& d) {
  engine::LoadContext ctx;
  if (j.contains("chapter_Name")) engine::FieldCodec<Chapter>::read(j["chapter_Name"], d.chapter_Name, ctx);
  d.level_Unlock = j.value("level_Unlock", d.level_Unlock);
  d.maxLevel = j.value("maxLevel", d.maxLevel);
  if (!ctx.error.empty()) throw std::invalid_argument(ctx.error);
}

}  // namespace game
