#include "game/gameplay/game_play_manager.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "engine/time/time.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/core/show.h"
#include "game/levels/eraser.h"
#include "game/levels/level_manager.h"
#include "game/services/tracker.h"
#include <algorithm>
#include <cctype>

namespace game {

namespace {
engine::PrefsStore& prefs() { return *engine::Prefs::store(); }
}  // namespace

void GamePlayManager::awake() {
  show(barcoin, true);
  show(btnBuilding, true);
  show(UI_Building, true);
  show(UI_NoBuilding, false);
}

void GamePlayManager::start() {
  if (txt_coin) txt_coin->setText(std::to_string(Coin()));
  SetupLevel();
  CheckCheat();
}

void GamePlayManager::CheckCheat() {
  if (prefs().hasKey(Constant::CHEAT_LEVEL)) show(DevMode, true);
}

int GamePlayManager::Coin() const { return GameManager::Instance()->data.coin; }

void GamePlayManager::setCoin(int value) {
  GameManager::Instance()->data.coin = value;
  if (txt_coin) txt_coin->setText(std::to_string(value));
}

int GamePlayManager::fixHintLevel(int level, const std::vector<int>& skips) {
  int fix = level, count = 0;
  for (int e : skips) {
    if (level >= e - count) {
      ++fix;
      ++count;
    }
  }
  return fix;
}

void GamePlayManager::SetupLevel() {
  useHint = false;
  clickNext = false;
  gameState = GameState::Playing;
  show(btnHint, true);
  show(btnNext, false);
  show(UINextBuilding, false);
  show(btn_x2coin, false);
  if (fxWin) fxWin->gameObject()->setActive(false);
  show(iconSuccess, false);

  auto& world = this->world();
  if (parentLevel) {
    for (auto& child : parentLevel->children()) world.destroy(child.get());
  }

  GameManager* gm = GameManager::Instance();
  if (isMainSequence(gm->currentChapter)) {
    currentLevel = std::min(prefs().getInt(Constant::CURRENTLEVEL, 1), gm->maxLevel);
    if (textLevel) textLevel->setText("LEVEL " + std::to_string(currentLevel));
    currentLevel_FixHint = currentLevel;
    if (gm->hint_Content_iOS && gm->isIOS) currentLevel_FixHint = fixHintLevel(currentLevel, gm->listLevelHint_iOS);
    std::string path = "Levels/Level" + std::to_string(currentLevel_FixHint);
    auto res = engine::SceneLoader::instantiate(path, world, parentLevel.get());
    if (res.ok() && !res.roots.empty()) {
      // Level templates after 432 were drawn for a play field 0.7 units lower; earlier ones sit at
      // the level area's origin.
      constexpr int kLastLevelAtOrigin = 432;
      if (currentLevel_FixHint > kLastLevelAtOrigin) res.roots[0]->transform().setLocalPosition({0, -0.7f, 0});
      attachLevel(res.roots[0]);
    } else if (res.notFound) {
      engine::log::warn("level template {} not found; the level area stays empty", path);
    }
    runTutorialRules();
    Feature_LEVEL_STATUS ev;
    ev.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_start;
    ev.level = std::to_string(currentLevel);
    Tracker::LogEvent(ev);
  } else {
    std::string chapter = chapterName(gm->currentChapter);
    const DataChapter* cd = gm->chapterData(gm->currentChapter);
    currentLevel = prefs().getInt(Constant::CURRENTLEVEL_CHAPTER + chapter, 1);
    if (cd) currentLevel = std::min(currentLevel, cd->maxLevel);
    std::string upper = chapter;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (textLevel) textLevel->setText(upper + " - LEVEL " + std::to_string(currentLevel));
    std::string path = "LevelsChapter" + chapter + "/Level" + std::to_string(currentLevel);
    auto res = engine::SceneLoader::instantiate(path, world, parentLevel.get());
    if (res.ok() && !res.roots.empty()) attachLevel(res.roots[0]);
    else if (res.notFound) engine::log::warn("level template {} not found; the level area stays empty", path);
  }
  time = static_cast<float>(engine::Time::time());
}

void GamePlayManager::attachLevel(engine::GameObject* root) {
  LevelManager* lm = root->getComponent<LevelManager>();
  if (!lm) {
    engine::log::error("level template root '{}' has no LevelManager", root->name());
    return;
  }
  levelManager = lm;
  gameMode = lm->mode;
  if (textQuest) textQuest->setText(lm->textQuest);
  SetupMode();
}

void GamePlayManager::runTutorialRules() {
  auto& p = prefs();
  auto absent = [&](const char* key) { return !p.hasKey(key); };
  if (absent(Constant::FIRSTTUT_LV1) && currentLevel == 1) {
    p.setInt(Constant::FIRSTTUT_LV1, 1);
    show(tutorial_lv1, true);
    invoke("ShowHintSuccess", 0.1f);
    USER_PROPERTIES prop;
    prop.user_properties = USER_PROPERTIES_TYPE::unlock_level;
    prop.value = "1";
    Tracker::SetUserProperties(prop);
  } else if (absent(Constant::FIRSTTUT_LV2) && currentLevel == 2) {
    p.setInt(Constant::FIRSTTUT_LV2, 0);
    show(tutorial_lv2, true);
    showTutLv2 = true;
  } else if (absent(Constant::FIRSTTUT_LV3) && currentLevel == 3) {
    p.setInt(Constant::FIRSTTUT_LV3, 1);
    show(tutorial_lv3, true);
  } else if (absent(Constant::FIRSTTUT_LV7) && currentLevel == 6) {
    p.setInt(Constant::FIRSTTUT_LV7, 1);
    show(tutorial_lv7, true);
    invoke("ShowHintSuccess", 0.1f);
  } else if (absent(Constant::FIRSTTUT_building) && currentLevel == 7) {
    show(tutbuilding, true);
    p.setInt(Constant::FIRSTTUT_building, 1);
  } else if (absent(Constant::TUT_LV11) && currentLevel == 21) {
    p.setInt(Constant::TUT_LV11, 1);
    show(tutorial_lv11, true);
  } else if (absent(Constant::TUT_LV16) && currentLevel == 26) {
    p.setInt(Constant::TUT_LV16, 1);
    show(tutorial_lv16, true);
  } else if (p.getInt(Constant::FIRSTTUT_LV7, 0) == 1) {
    show(tutbuilding, false);
  }
}

void GamePlayManager::SetupMode() {
  for (auto& panel : listUIMode) show(panel, false);
  auto panel = [&](size_t i) {
    if (i < listUIMode.size()) show(listUIMode[i], true);
  };
  auto place = [](const ObjRef& o) {
    if (o) o->transform().setPosition({3, -4, 0});
  };
  switch (gameMode) {
    case GameMode::Draw:
      show(modeDraw_Line, true);
      show(modeDelete_onMouseEvent, false);
      show(modeDelete_Erase, false);
      show(modeSearch_Glass, false);
      show(modeXray_Glass, false);
      panel(0);
      break;
    case GameMode::Delete:
      show(modeDraw_Line, false);
      show(modeDelete_onMouseEvent, true);
      show(modeDelete_Erase, true);
      show(modeSearch_Glass, false);
      Eraser::Instance()->OnSpawnLevel();
      show(modeXray_Glass, false);
      panel(1);
      break;
    case GameMode::Search:
      show(modeDraw_Line, false);
      show(modeDelete_onMouseEvent, false);
      show(modeDelete_Erase, false);
      show(modeSearch_Glass, true);
      place(modeSearch_Glass);
      show(modeXray_Glass, false);
      panel(2);
      break;
    case GameMode::Drag:
      show(modeDraw_Line, false);
      show(modeDelete_onMouseEvent, false);
      show(modeDelete_Erase, false);
      show(modeSearch_Glass, false);
      show(modeXray_Glass, false);
      panel(3);
      if (!prefs().hasKey(Constant::FIRSTTUT_Drag)) {
        prefs().setInt(Constant::FIRSTTUT_Drag, 1);
        ShowHintSuccess();
      }
      break;
    case GameMode::Xray:
      show(modeDraw_Line, false);
      show(modeDelete_onMouseEvent, false);
      show(modeDelete_Erase, false);
      show(modeSearch_Glass, false);
      show(modeXray_Glass, true);
      place(modeXray_Glass);
      panel(2);
      break;
  }
}

}  // namespace game

namespace game {

}  // namespace game
