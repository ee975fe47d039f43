// Value types shared across the game.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine { class ComponentRegistry; }

namespace game {

enum class GameMode { Draw = 0, Delete = 1, Search = 2, Drag = 3, Xray = 4 };
enum class GameState { Playing = 0, Win = 1, Success = 2 };
// Max (any value above 3) is the main sequence; the others are the themed chapters.
enum class Chapter { Cheating = 0, Human = 1, Circle = 2, Around = 3, Max = 4 };
enum class TypePopup {
  Scale = 0, LeftToRight = 1, RightToLeft = 2, UpToDown = 3, DownToUp = 4,
  LeftToRightDefault = 5, RightToLeftDefault = 6, UpToDownDefault = 7, DownToUpDefault = 8
};
enum class CurrentPopup { GamePlay = 0, Setting = 1, PopupRate = 2 };
enum class TypeEmoji {
  Tym = 0, Socool = 1, Moaz = 2, Think = 3, Cry = 4, Haha = 5, Angry = 6, Woaw = 7,
  Smirked = 8, SideSmile = 9, Blink = 10, Like = 11
};

// The chapter's name as used in preference keys and template paths ("Human").
std::string chapterName(Chapter c);
inline bool isMainSequence(Chapter c) { return static_cast<int>(c) > 3; }

struct DataChapter {
  Chapter chapter_Name = Chapter::Cheating;
  int level_Unlock = 0;  // level number the menu shows in the unlock popup
  int maxLevel = 0;      // number of levels in the chapter
};

void from_json(const nlohmann::json& j, DataChapter& d);


}  // namespace game
