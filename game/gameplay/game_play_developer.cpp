// Developer tools: the hidden button that unlocks the developer panel on its eleventh press, and
// the panel's jump to any level.
#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/gameplay_util.h"

namespace game {

using gp::prefs;

namespace {
constexpr int kPressesToUnlock = 11;
}  // namespace

void GamePlayManager::Cheat() {
  ++clickCheat;
  // The counter is not reset after the unlock; the stored key is what stops press 12 and later
  // ones, and it also holds in later runs.
  if (clickCheat < kPressesToUnlock || prefs().hasKey(Constant::CHEAT_LEVEL)) return;
  prefs().setInt(Constant::CHEAT_LEVEL, 1);
  prefs().setInt(Constant::MAXLEVEL, GameManager::Instance()->maxLevel);
  engine::log::info("developer mode unlocked");
  show(DevMode, true);
  show(fpsLabel, true);
}

void GamePlayManager::Hacklevel() {
  // With no field bound the text is empty, which the parser rejects like any other non-number.
  std::string typed = input ? input->text() : std::string();
  std::optional<int> n = parseWholeNumber(typed);
  if (!n) {
    engine::log::info("developer jump: \"{}\" is not a level number; nothing changes", typed);
    return;
  }
  GameManager* gm = GameManager::Instance();
  // A number past the end becomes the last level: with maxLevel 100, 250 is stored as 100.
  int level = std::min(*n, gm->maxLevel);
  // Chapters outside the main sequence keep their progress under a key of their own. Either key
  // must be written before SetupLevel(), which picks the level from stored progress.
  if (isMainSequence(gm->currentChapter)) prefs().setInt(Constant::CURRENTLEVEL, level);
  else prefs().setInt(Constant::CURRENTLEVEL_CHAPTER + chapterName(gm->currentChapter), level);
  engine::log::info("developer jump to level {}", level);
  if (fx_emoji) {
    fx_emoji->gameObject()->setActive(false);
    fx_emoji->stop();
  }
  SetupLevel();
  show(transitionNext, true);
  startRoutine(DeactiveObj(transitionNext));
}

}  // namespace game
