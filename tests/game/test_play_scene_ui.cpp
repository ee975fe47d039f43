// The play scene's own buttons: settings and toggles, the rate and quit popups, the island panel,
// the menu button, the developer tools, and the login counter surviving a scene reload.
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/animator.h"
#include "engine/app/pointer_script.h"
#include "engine/app/screen_points.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/core/constant.h"
#include "game/core/escape_manager.h"
#include "game/gameplay/hack_lv.h"
#include "game/levels/level_manager.h"
#include "game/meta/ui_login_7day.h"
#include "game/services/local_analytics_log.h"
#include "game/services/services.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

namespace {

class PlaySceneUiTest : public GameTest {
 protected:
  // A click as a player (or a pointer script) makes it: press and release over the named element.
  void click(const std::string& name) {
    auto at = engine::screenCenterOfNamed(*eng, name);
    ASSERT_TRUE(at) << name << " is not on the screen";
    eng->input().injectPress(*at);
    frames(1);
    eng->input().injectRelease();
    frames(1);
  }
  // Boots past level 1's first-time help into a plain level.
  void bootPlain(int level = 4) {
    boot([&] {
      prefs().setInt(Constant::FIRSTTUT_LV1, 1);
      prefs().setInt(Constant::CURRENTLEVEL, level);
    });
  }
  bool iconIs(const engine::Ref<engine::Image>& icon, const std::shared_ptr<engine::Sprite>& pic) {
    return icon && pic && icon->sprite() == pic;
  }
  int events(const std::string& needle) {
    int n = 0;
    for (auto& l : Services::localLog().lines()) if (l.find(needle) != std::string::npos) ++n;
    return n;
  }
};

}  // namespace

TEST_F(PlaySceneUiTest, EveryButtonOfThePlaySceneHasANameOfItsOwn) {
  bootPlain();
  // Buttons of the scene, shown or not (the level's own buttons come and go with the level).
  std::vector<engine::Button*> buttons;
  world().forEachObject([&](engine::GameObject& g) {
    if (g.parent() == nullptr && &g != gpm()->parentLevel.get() && g.name() != "Level")
      g.getComponentsInChildren<engine::Button>(buttons, true);
  });
  ASSERT_GT(buttons.size(), 20u);
  std::set<std::string> names;
  for (engine::Button* b : buttons) EXPECT_TRUE(names.insert(b->gameObject()->name()).second) << b->gameObject()->name();
}

TEST_F(PlaySceneUiTest, TogglesFlipTheirKeysIconsAndVolumes) {
  bootPlain();
  GamePlayManager* g = gpm();
  // The icons start as the stored settings say.
  EXPECT_TRUE(iconIs(g->music, g->musicOn));
  click("btnSetting");
  frames(20);
  EXPECT_TRUE(g->activeSetting);
  EXPECT_EQ(EscapeManager::Instance()->currentPopup, CurrentPopup::Setting);

  struct Case { const char* button; const char* key; engine::Ref<engine::Image> GamePlayManager::*icon;
                std::shared_ptr<engine::Sprite> GamePlayManager::*on; std::shared_ptr<engine::Sprite> GamePlayManager::*off; };
  for (Case c : {Case{"btnMusic", Constant::MusicMute, &GamePlayManager::music, &GamePlayManager::musicOn, &GamePlayManager::musicOff},
                 Case{"btnSound", Constant::SoundMute, &GamePlayManager::sound, &GamePlayManager::soundOn, &GamePlayManager::soundOff},
                 Case{"btnVibrate", Constant::VibrateOff, &GamePlayManager::vibrate, &GamePlayManager::vibrateOn, &GamePlayManager::vibrateOff}}) {
    click(c.button);
    EXPECT_EQ(prefs().getInt(c.key, 0), 1) << c.button;
    EXPECT_TRUE(iconIs(g->*c.icon, g->*c.off)) << c.button;
    click(c.button);
    EXPECT_EQ(prefs().getInt(c.key, 0), 0) << c.button;
    EXPECT_TRUE(iconIs(g->*c.icon, g->*c.on)) << c.button;
  }
  // Any value other than 0 counts as off, and the next press switches it on.
  prefs().setInt(Constant::MusicMute, 7);
  click("btnMusic");
  EXPECT_EQ(prefs().getInt(Constant::MusicMute), 0);

  // Volumes follow the keys.
  click("btnMusic");
  ASSERT_TRUE(gm()->audioBG);
  EXPECT_EQ(gm()->audioBG->volume(), 0.0f);
  click("btnSound");
  ASSERT_TRUE(gm()->audioButton);
  EXPECT_EQ(gm()->audioButton->volume(), 0.0f);
  click("btnSound");
  EXPECT_EQ(gm()->audioButton->volume(), 1.0f);

  click("btnSetting");
  frames(20);
  EXPECT_FALSE(g->activeSetting);
  EXPECT_EQ(EscapeManager::Instance()->currentPopup, CurrentPopup::GamePlay);
  EXPECT_EQ(engine::screenCenterOfNamed(*eng, "btnMusic"), std::nullopt) << "the closed panel still shows its buttons";
}

TEST_F(PlaySceneUiTest, StoredSettingsShowOnTheIconsAtStart) {
  bootPlain();
  prefs().setInt(Constant::MusicMute, 1);
  prefs().setInt(Constant::VibrateOff, 1);
  world().loadScene("GamePlay");
  frames(3);
  EXPECT_TRUE(iconIs(gpm()->music, gpm()->musicOff));
  EXPECT_TRUE(iconIs(gpm()->sound, gpm()->soundOn));
  EXPECT_TRUE(iconIs(gpm()->vibrate, gpm()->vibrateOff));
}

TEST_F(PlaySceneUiTest, RateFlow) {
  bootPlain();
  GamePlayManager* g = gpm();
  auto& platform = eng->platform();
  // Five stars open the store page, and the popup is never offered again.
  g->ShowPopRateUs();
  frames(15);
  click("Star5");
  EXPECT_EQ(prefs().getInt(Constant::KeyStar), 5);
  EXPECT_EQ(platform.lastOpenedURL(), "market://details?id=" + platform.appIdentifier());
  frames(50);  // the thank-you view after 1 s
  EXPECT_TRUE(active(g->Rate_success));
  frames(60);  // and the popup closes itself 0.5 s later
  EXPECT_FALSE(active(g->popupRate));
  g->currentLevel = 50;
  g->WinLevel(1);
  EXPECT_FALSE(active(g->popupRate));

  // Fewer stars keep it coming and open nothing.
  prefs().setInt(Constant::KeyStar, 0);
  std::string opened = platform.lastOpenedURL();
  g->ShowPopRateUs();
  frames(15);
  click("Star3");
  EXPECT_EQ(prefs().getInt(Constant::KeyStar), 3);
  EXPECT_EQ(platform.lastOpenedURL(), opened);
  // Closed by hand before the thank-you routine ends: the view still swaps, no second close.
  click("Later");
  EXPECT_TRUE(g->closeRate);
  frames(80);
  EXPECT_FALSE(active(g->popupRate));
  EXPECT_TRUE(active(g->Rate_success));
  EXPECT_EQ(EscapeManager::Instance()->currentPopup, CurrentPopup::GamePlay);
  g->ShowPopRateUs();
  frames(15);
  g->currentLevel = 15;
  EXPECT_TRUE(active(g->popupRate));
  EXPECT_TRUE(active(g->Rate)) << "a new popup starts on the rating view";
}

TEST_F(PlaySceneUiTest, QuitPopupOpensOnceFromTheSettingsOrTheWindowAndQuitsOnlyWhenAsked) {
  bootPlain();
  GamePlayManager* g = gpm();
  click("btnSetting");
  frames(20);
  click("btnQuit");
  frames(20);
  ASSERT_TRUE(active(g->popupQuit));
  engine::Vec3 settled = g->contentPopQuit->transform().localScale();
  g->OpenPopupQuit();  // a second call does not restart the animation
  frames(1);
  EXPECT_EQ(g->contentPopQuit->transform().localScale().x, settled.x);
  click("btnQuitNo");
  frames(30);
  EXPECT_FALSE(active(g->popupQuit));
  EXPECT_FALSE(eng->quitRequested());

  // The window's close button asks first.
  g->onQuitRequest();
  frames(20);
  EXPECT_TRUE(active(g->popupQuit));
  EXPECT_FALSE(eng->quitRequested());
  click("btnQuitYes");
  EXPECT_TRUE(eng->quitRequested());
}

TEST_F(PlaySceneUiTest, IslandButtonOpensThePanelSwitchesMusicAndClosesTheBuildingHelp) {
  boot([&] {
    prefs().setInt(Constant::FIRSTTUT_LV1, 1);
    prefs().setInt(Constant::CURRENTLEVEL, 7);
  });
  GamePlayManager* g = gpm();
  ASSERT_TRUE(active(g->tutbuilding));
  click("btnBuilding");
  EXPECT_TRUE(active(g->pn_building));
  EXPECT_FALSE(active(g->tutbuilding));
  EXPECT_TRUE(gm()->audioBGbuilding->isPlaying());
  EXPECT_FALSE(gm()->audioBG->isPlaying());
  click("BtnBack");
  EXPECT_FALSE(active(g->pn_building));
  EXPECT_TRUE(gm()->audioBG->isPlaying());
}

TEST_F(PlaySceneUiTest, MenuButtonOpensTheMenuAndAMissingMenuKeepsThePlaySceneGoing) {
  bootPlain();
  click("btnSetting");
  frames(20);
  click("btnMenu");
  frames(3);
  EXPECT_EQ(world().findObjectOfType<GamePlayManager>(), nullptr) << "the menu did not open";

  // Content without the menu scene: a log line, and the level goes on.
  world().loadScene("GamePlay");
  frames(3);
  world().setSceneSource([inner = world().sceneSource()](const std::string& name, engine::World& w) {
    return name == "Menu1" ? false : inner(name, w);
  });
  gpm()->ClickButtonMenu();
  frames(2);
  ASSERT_NE(world().findObjectOfType<GamePlayManager>(), nullptr);
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
}

TEST(WholeNumberText, OnlyAWholeNumberInTheIntRangeIsANumber) {
  struct Case { const char* text; std::optional<int> value; };
  for (Case c : {Case{"12", 12}, Case{" 7 ", 7}, Case{"+3", 3}, Case{"-4", -4}, Case{"0", 0}, Case{"", std::nullopt},
                 Case{"  ", std::nullopt}, Case{"abc", std::nullopt}, Case{"4x", std::nullopt}, Case{"2.5", std::nullopt},
                 Case{"99999999999", std::nullopt}, Case{"1 2", std::nullopt}, Case{"+", std::nullopt}})
    EXPECT_EQ(GamePlayManager::parseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(PlaySceneUiTest, VibrationHandlerVibratesWhateverTheSetting) {
  bootPlain();
  prefs().setInt(Constant::VibrateOff, 1);
  int before = eng->platform().vibrationCount();
  gpm()->ClickVibration(40);
  EXPECT_EQ(eng->platform().vibrationCount(), before + 1);
}

TEST_F(PlaySceneUiTest, DeveloperModeUnlocksOnTheEleventhPress) {
  bootPlain();
  GamePlayManager* g = gpm();
  for (int i = 0; i < 10; ++i) click("btnCheat");
  EXPECT_FALSE(prefs().hasKey(Constant::CHEAT_LEVEL));
  EXPECT_FALSE(active(g->DevMode));
  prefs().setInt(Constant::MAXLEVEL, 3);
  click("btnCheat");
  EXPECT_EQ(prefs().getInt(Constant::CHEAT_LEVEL), 1);
  EXPECT_EQ(prefs().getInt(Constant::MAXLEVEL), gm()->maxLevel);
  EXPECT_TRUE(active(g->DevMode));
  EXPECT_TRUE(active(g->fpsLabel));
  // The panel comes back with every play scene; the count starts again.
  world().loadScene("GamePlay");
  frames(3);
  EXPECT_TRUE(active(gpm()->DevMode));
  EXPECT_EQ(gpm()->clickCheat, 0);
}

TEST_F(PlaySceneUiTest, DeveloperJumps) {
  boot([&] {
    prefs().setInt(Constant::FIRSTTUT_LV1, 1);
    prefs().setInt(Constant::CHEAT_LEVEL, 1);
  });
  GamePlayManager* g = gpm();
  int max = gm()->maxLevel;
  struct Case { const char* typed; int stored; };
  for (Case c : {Case{"9999", max}, Case{"5", 5}, Case{" 3 ", 3}, Case{"0", 0}}) {
    g->input->setText(c.typed);
    click("btnHackGo");
    EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL), c.stored) << c.typed;
    EXPECT_EQ(g->currentLevel, c.stored) << c.typed;
    EXPECT_TRUE(active(g->transitionNext));
    frames(30);
    EXPECT_FALSE(active(g->transitionNext));
  }
  EXPECT_FALSE(g->levelManager && g->levelManager->gameObject()->parent() == g->parentLevel.get() &&
               !g->levelManager->isPendingDestroy())
      << "level 0 leaves the level area empty";
  // An empty field changes nothing (the number field itself refuses anything but digits).
  g->input->setTextWithoutNotify("");
  g->Hacklevel();
  EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL), 0);

  // The second jump: nothing before a valid number, then that level and one on from it.
  Hack_LV* hack = world().findObjectOfType<Hack_LV>();
  ASSERT_NE(hack, nullptr);
  prefs().setInt(Constant::CURRENTLEVEL, 4);
  g->SetupLevel();
  click("btnNext1lv");
  EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL), 4);
  for (const char* invalid : {"0", "9999", ""}) {
    hack->txt->setText(invalid);
    click("btnHackLv");
    click("btnNext1lv");
    EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL), 4) << invalid;
  }
  hack->txt->setText("6");
  click("btnHackLv");
  EXPECT_EQ(g->currentLevel, 6);
  click("btnNext1lv");
  EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL), 7);
  EXPECT_EQ(g->currentLevel, 7);
  // Both write the main sequence's level, also in a chapter.
  gm()->currentChapter = Chapter::Human;
  click("btnNext1lv");
  EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL), 8);
}

TEST_F(PlaySceneUiTest, TheLoginCounterOfAReloadedPlaySceneStillCountsAndAMissingOneSkipsDayEvents) {
  bootPlain(4);
  gm()->firebaseIsReady = true;
  world().loadScene("GamePlay");
  frames(3);
  ASSERT_TRUE(UILogin7Day::instance);
  EXPECT_FALSE(UILogin7Day::instance->isPendingDestroy());
  EXPECT_EQ(UILogin7Day::instance->countLogin, 1);
  Services::localLog().clear();
  gpm()->WinLevel(1);
  EXPECT_EQ(events("WinLevel_4_Day1"), 1);

  // No counter at all: the day events are left out, never sent as day 0.
  UILogin7Day::instance->gameObject()->setActive(false);
  world().destroy(UILogin7Day::instance->gameObject());
  frames(1);
  Services::localLog().clear();
  prefs().setInt(Constant::CURRENTLEVEL, 5);
  gpm()->SetupLevel();
  gpm()->WinLevel(1);
  EXPECT_EQ(events("_Day"), 0);
  EXPECT_EQ(prefs().getInt(Constant::MAXLEVEL), 6);
}
