// Level set-up: the current level's template is loaded into the level area, its mode's inputs and
// panel are switched on, and the first-time help of the early levels is shown.
#include <algorithm>
#include <cctype>

#include "engine/assets/scene_loader.h"
#include "engine/core/engine_config.h"
#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/render/art_prefetch.h"
#include "engine/render/texture2d.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/gameplay_util.h"
#include "game/levels/eraser.h"
#include "game/levels/level_manager.h"
#include "game/levels/object_eraser.h"
#include "game/services/tracker.h"

namespace game {

using gp::prefs;

namespace {
// Templates from this number on were drawn for a taller play area and sit 0.7 units lower.
constexpr int kFirstLoweredTemplate = 433;
// The quest panel's line when no level at all can be loaded.
constexpr const char* kNoLevelQuest = "This level is damaged.";
}  // namespace

std::string GamePlayManager::levelTemplateToOpen() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return {};
  if (isMainSequence(gm->currentChapter)) {
    int level = std::min(prefs().getInt(Constant::CURRENTLEVEL, 1), gm->maxLevel);
    if (gm->hint_Content_iOS && gm->isIOS) level = fixHintLevel(level, gm->listLevelHint_iOS);
    return "Levels/Level" + std::to_string(level);
  }
  std::string chapter = chapterName(gm->currentChapter);
  const DataChapter* cd = gm->chapterData(gm->currentChapter);
  int level = prefs().getInt(Constant::CURRENTLEVEL_CHAPTER + chapter, 1);
  if (cd) level = std::min(level, cd->maxLevel);
  return "LevelsChapter" + chapter + "/Level" + std::to_string(level);
}

void GamePlayManager::drawAheadLevelToOpen() {
  std::string path = levelTemplateToOpen();
  if (path.empty()) return;
  engine::ArtPrefetch& prefetch = engine::ArtPrefetch::get();
  prefetch.readAhead(path);  // holds its pictures until the play scene's level takes them
  if (prefetch.readAheadEnabled()) prefetch.prepare(path, engine::Camera::currentView().pixelsPerUnit());
}

void GamePlayManager::CheckCheat() {
  bool dev = prefs().hasKey(Constant::CHEAT_LEVEL);
  if (dev) show(DevMode, true);
  const auto* cfg = world().service<const engine::EngineConfig>();
  show(fpsLabel, dev || (cfg && cfg->showFps));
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
  // A new level: pictures not drawn in the last five levels (the emojis of earlier wins, the texts
  // of a popup that stays shut, the splash logo) let their SDL copies go until they show again.
  engine::Texture2D::releaseUnshown(5);

  GameManager* gm = GameManager::Instance();
  if (isMainSequence(gm->currentChapter)) {
    currentLevel = std::min(prefs().getInt(Constant::CURRENTLEVEL, 1), gm->maxLevel);
    auto templateOf = [gm](int level) {
      return gm->hint_Content_iOS && gm->isIOS ? fixHintLevel(level, gm->listLevelHint_iOS) : level;
    };
    auto pathOf = [&](int level) { return "Levels/Level" + std::to_string(templateOf(level)); };
    engine::GameObject* root = loadPlayableLevel(currentLevel, gm->maxLevel, pathOf);
    if (textLevel) textLevel->setText("LEVEL " + std::to_string(currentLevel));
    currentLevel_FixHint = templateOf(currentLevel);
    const std::string path = pathOf(currentLevel);
    if (root) {
      if (currentLevel_FixHint >= kFirstLoweredTemplate) root->transform().setLocalPosition({0, -0.7f, 0});
      attachLevel(root);
      // A first-time tip needs its level: with none shown, the tips wait for one.
      runTutorialRules();
    }
    // This level's art is drawn on workers while the switch cover hides it; the next level's
    // template and art files are read while this one is played.
    engine::ArtPrefetch::get().prepare(path, engine::Camera::currentView().pixelsPerUnit());
    if (currentLevel < gm->maxLevel) engine::ArtPrefetch::get().readAhead(pathOf(currentLevel + 1));
    Feature_LEVEL_STATUS ev;
    ev.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_start;
    ev.level = std::to_string(currentLevel);
    Tracker::LogEvent(ev);
  } else {
    std::string chapter = chapterName(gm->currentChapter);
    const DataChapter* cd = gm->chapterData(gm->currentChapter);
    currentLevel = prefs().getInt(Constant::CURRENTLEVEL_CHAPTER + chapter, 1);
    if (cd) currentLevel = std::min(currentLevel, cd->maxLevel);
    auto pathOf = [&](int level) { return "LevelsChapter" + chapter + "/Level" + std::to_string(level); };
    engine::GameObject* root = loadPlayableLevel(currentLevel, cd ? cd->maxLevel : currentLevel, pathOf);
    std::string upper = chapter;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (textLevel) textLevel->setText(upper + " - LEVEL " + std::to_string(currentLevel));
    if (root) attachLevel(root);
    engine::ArtPrefetch::get().prepare(pathOf(currentLevel), engine::Camera::currentView().pixelsPerUnit());
    // As in the main sequence: the chapter's next level is read while this one is played (its
    // last level's Next opens the chapter's end instead).
    if (cd && currentLevel < cd->maxLevel) engine::ArtPrefetch::get().readAhead(pathOf(currentLevel + 1));
  }
  time = static_cast<float>(engine::Time::time());
}

// A level whose template is missing or damaged is skipped with a log line: the player gets the
// next level that loads (or, at the end of the content, the nearest one before it), so the play
// scene never shows an empty level under an empty or stale quest. The stored progress is left as
// it is; a mended template is played again on the next start.
engine::GameObject* GamePlayManager::loadPlayableLevel(int wanted, int last,
                                                       const std::function<std::string(int)>& pathOf) {
  auto& world = this->world();
  auto tryLoad = [&](int level) -> engine::GameObject* {
    const std::string path = pathOf(level);
    engine::LoadResult res = engine::SceneLoader::instantiate(path, world, parentLevel.get());
    engine::GameObject* root = res.ok() && !res.roots.empty() ? res.roots[0] : nullptr;
    if (root && !root->getComponent<LevelManager>()) {
      engine::log::error("level template {}: its root '{}' has no LevelManager", path, root->name());
      root = nullptr;
    }
    if (root) return root;
    for (engine::GameObject* r : res.roots) world.destroy(r);
    // The loader has already named the file and the place of the damage.
    if (res.notFound) engine::log::warn("level template {} not found", path);
    else engine::log::warn("level template {} cannot be played", path);
    return nullptr;
  };
  levelManager = {};
  if (engine::GameObject* root = tryLoad(wanted)) return root;
  if (wanted < 1 || wanted > last) {
    // A number outside the content (the developer jump to 0) has no level: the area stays empty.
    engine::log::warn("level {} is outside 1..{}; the level area stays empty", wanted, last);
    return nullptr;
  }
  std::vector<int> others;
  for (int l = wanted + 1; l <= last; ++l) others.push_back(l);
  for (int l = wanted - 1; l >= 1; --l) others.push_back(l);
  for (int level : others) {
    if (engine::GameObject* root = tryLoad(level)) {
      engine::log::warn("level {} is skipped: level {} is shown instead", wanted, level);
      currentLevel = level;
      return root;
    }
  }
  engine::log::error("no level from 1 to {} can be loaded; the level area stays empty", last);
  // Nothing to play: no mode's input or panel stays on from the level before, and the quest
  // panel says what happened instead of showing nothing.
  for (auto& panel : listUIMode) show(panel, false);
  for (ObjRef* o : {&modeDraw_Line, &modeDelete_onMouseEvent, &modeDelete_Erase, &modeSearch_Glass, &modeXray_Glass,
                    &btnHint})
    show(*o, false);
  if (textQuest) textQuest->setText(kNoLevelQuest);
  return nullptr;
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

namespace {
// What each mode switches on: its input objects and the index of its panel in listUIMode.
struct ModeSetup {
  bool line, deleteArea, eraser, searchGlass, xrayGlass;
  size_t panel;
};
constexpr ModeSetup kModeSetup[] = {
    /* Draw   */ {true, false, false, false, false, 0},
    /* Delete */ {false, true, true, false, false, 1},
    /* Search */ {false, false, false, true, false, 2},
    /* Drag   */ {false, false, false, false, false, 3},
    /* Xray   */ {false, false, false, false, true, 2},
};
}  // namespace

void GamePlayManager::SetupMode() {
  size_t m = static_cast<size_t>(gameMode);
  if (m >= std::size(kModeSetup)) {
    engine::log::error("level mode {} is unknown; no input is switched on", static_cast<int>(m));
    return;
  }
  const ModeSetup& s = kModeSetup[m];
  for (auto& panel : listUIMode) show(panel, false);
  show(modeDraw_Line, s.line);
  show(modeDelete_onMouseEvent, s.deleteArea);
  show(modeDelete_Erase, s.eraser);
  show(modeSearch_Glass, s.searchGlass);
  show(modeXray_Glass, s.xrayGlass);
  if (s.panel < listUIMode.size()) show(listUIMode[s.panel], true);

  // The few things only one mode does.
  auto placeGlass = [](const ObjRef& o) {
    if (o) o->transform().setPosition({3, -4, 0});
  };
  switch (gameMode) {
    case GameMode::Delete: {
      if (Eraser* e = Eraser::Instance()) e->OnSpawnLevel();
      // A Delete level without erasable pictures (the scripted tutorials, played by tapping)
      // gets no eraser under the finger.
      std::vector<ObjectEraser*> pictures;
      if (levelManager) levelManager->gameObject()->getComponentsInChildren<ObjectEraser>(pictures, true);
      if (pictures.empty()) {
        show(modeDelete_onMouseEvent, false);
        show(modeDelete_Erase, false);
      }
      break;
    }
    case GameMode::Search: placeGlass(modeSearch_Glass); break;
    case GameMode::Xray: placeGlass(modeXray_Glass); break;
    case GameMode::Drag:
      // The first Drag level ever played shows its hint by itself.
      if (!prefs().hasKey(Constant::FIRSTTUT_Drag)) {
        prefs().setInt(Constant::FIRSTTUT_Drag, 1);
        ShowHintSuccess();
      }
      break;
    case GameMode::Draw: break;
  }
}

}  // namespace game
