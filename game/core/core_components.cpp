// The game's core components and the enum values scene files name.
#include "game/game_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/field_codec.h"
#include "game/core/database.h"
#include "game/core/escape_manager.h"
#include "game/core/game_manager.h"
#include "game/core/types.h"

namespace game {

namespace {

// Ties the text used in scene files to enum values. The strings are a contract with the content:
// renaming an enumerator in C++ is harmless as long as its string stays, while changing a string
// breaks files that use it. A new enumerator needs its own entry here before a scene can name it.
void registerGameEnums() {
  using engine::EnumNames;
  EnumNames<GameMode>::set({{"Draw", GameMode::Draw}, {"Delete", GameMode::Delete}, {"Search", GameMode::Search},
                            {"Drag", GameMode::Drag}, {"Xray", GameMode::Xray}});
  EnumNames<GameState>::set({{"Playing", GameState::Playing}, {"Win", GameState::Win}, {"Success", GameState::Success}});
  // Max is listed with the real chapters because it is a usable value too: GameManager starts with
  // currentChapter set to it.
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

}  // namespace

// Sets the enum names first, then binds each component's type name, fields and methods to the
// strings that content uses. It has to run before a scene naming these components is loaded.
void registerCoreComponents(engine::ComponentRegistry& reg) {
  registerGameEnums();
  // The strings follow the member names letter for letter, odd spellings included, so a member and
  // its string can only be renamed together with the content. Runtime state such as
  // currentChapter, startTimePlay, timePlay and firebaseIsReady is not bound. The values bound to
  // data and data_island serve as defaults, which awake replaces when a saved record loads.
  reg.add<GameManager>("GameManager")
      .field("buildTest", &GameManager::buildTest)
      .field("maxLevel", &GameManager::maxLevel)
      .field("audioBG", &GameManager::audioBG)
      .field("audioBGbuilding", &GameManager::audioBGbuilding)
      .field("audioBuilt", &GameManager::audioBuilt)
      .field("audiofinshbuilding", &GameManager::audiofinshbuilding)
      .field("audioButton", &GameManager::audioButton)
      .field("audioWin", &GameManager::audioWin)
      .field("audioOutLevel", &GameManager::audioOutLevel)
      .field("audioAchieved", &GameManager::audioAchieved)
      .field("audioNext", &GameManager::audioNext)
      .field("audioItems", &GameManager::audioItems)
      .field("isIOS", &GameManager::isIOS)
      .field("hint_Content_iOS", &GameManager::hint_Content_iOS)
      .field("listLevelHint_iOS", &GameManager::listLevelHint_iOS)
      .field("listChapter", &GameManager::listChapter)
      .field("leveltest", &GameManager::leveltest)
      .field("data", &GameManager::data)
      .field("priceBuiling", &GameManager::priceBuiling)
      .field("data_island", &GameManager::data_island)
      .method("PLaySoundButton", &GameManager::PLaySoundButton)
      .method("PlaySoundOutLevel", &GameManager::PlaySoundOutLevel)
      .method("LoadScene", &GameManager::LoadScene)
      .method("SaveTimePlay", &GameManager::SaveTimePlay);
  // Only the method is bound, so the game record comes from the preferences store and not from
  // scene values.
  reg.add<Database>("Database").method("SaveData", &Database::SaveData);
  // The content's name ChangeCurrentPopup leads to the int version, which casts the number to
  // CurrentPopup without a range check.
  reg.add<EscapeManager>("EscapeManager").method("ChangeCurrentPopup", &EscapeManager::ChangeCurrentPopupInt);
}

}  // namespace game
