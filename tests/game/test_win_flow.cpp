#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/core/constant.h"
#include "engine/ui/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/saved_records.h"
#include "game/levels/level_manager.h"
#include "game/levels/object_eraser.h"
#include "game/services/local_analytics_log.h"
#include "game/services/services.h"
#include "tests/support/game_fixture.h"
#include "tests/support/stored_prefs.h"

#include <nlohmann/json.hpp>

using namespace game;
using testing_support::GameTest;

namespace {

class WinFlowTest : public GameTest {
 protected:
  // A stroke through world points, one pointer command a frame, with a few frames at the end.
  void stroke(const std::vector<engine::Vec2>& pts) {
    auto& in = eng->input();
    auto screen = [](engine::Vec2 p) { return engine::Camera::main()->worldToScreen(engine::Vec3{p, 0}); };
    in.injectPress(screen(pts.front()));
    frames(1);
    for (size_t i = 1; i < pts.size(); ++i) {
      engine::Vec2 a = pts[i - 1], b = pts[i];
      int steps = std::max(1, static_cast<int>(engine::Vec2::distance(a, b) / 0.2f));
      for (int s = 1; s <= steps; ++s) {
        in.injectMove(screen(engine::Vec2::lerp(a, b, float(s) / steps)));
        frames(1);
      }
    }
    for (int i = 0; i < 6; ++i) { in.injectMove(screen(pts.back())); frames(1); }
    in.injectRelease();
    frames(1);
  }
  std::vector<engine::Vec2> checkpoints() {
    std::vector<engine::Vec2> v;
    for (auto& m : LevelManager::Instance()->listHint) v.push_back(m->transform().position().xy());
    return v;
  }
  int events(const std::string& needle) {
    int n = 0;
    for (auto& l : Services::localLog().lines()) if (l.find(needle) != std::string::npos) ++n;
    return n;
  }
};

}  // namespace

TEST_F(WinFlowTest, EachStrokeIsJudgedOnItsOwn) {
  boot([&] { prefs().setInt(Constant::FIRSTTUT_LV1, 1); });
  LevelManager* lm = LevelManager::Instance();
  auto pts = checkpoints();
  ASSERT_GE(pts.size(), 3u);
  // A stroke that misses the last checkpoint, then one that leaves the wall box: neither wins and
  // each starts clean.
  stroke(std::vector<engine::Vec2>(pts.begin(), pts.end() - 1));
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
  EXPECT_EQ(lm->presentcount, 0);
  std::vector<engine::Vec2> wild = pts;
  wild.push_back({lm->posX_right + lm->distance + 1.0f, pts.back().y});
  stroke(wild);
  EXPECT_EQ(gpm()->gameState, GameState::Playing);
  EXPECT_FALSE(lm->collisionWall);
  stroke(pts);
  EXPECT_NE(gpm()->gameState, GameState::Playing);
}

TEST_F(WinFlowTest, ContactsAreCountedNotCheckpoints) {
  boot([&] { prefs().setInt(Constant::FIRSTTUT_LV1, 1); });
  LevelManager* lm = LevelManager::Instance();
  auto pts = checkpoints();
  lm->presentcount = lm->totalpoint;  // as if a stroke had crossed one checkpoint again and again
  eng->input().injectPress({10, 10});
  frames(1);
  eng->input().injectRelease();
  frames(1);
  EXPECT_EQ(gpm()->gameState, GameState::Success);
}

TEST_F(WinFlowTest, SuccessTimelineProgressAndNext) {
  boot([&] { prefs().setInt(Constant::FIRSTTUT_LV1, 1); });
  Services::localLog().clear();
  stroke(checkpoints());
  ASSERT_EQ(gpm()->gameState, GameState::Success);
  EXPECT_EQ(eng->platform().vibrationCount(), 1);
  frames(25);  // 0.5 s: the win sound and win handling
  EXPECT_EQ(gpm()->gameState, GameState::Win);
  EXPECT_TRUE(active(gpm()->iconSuccess));
  EXPECT_FALSE(active(gpm()->btnNext));
  EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL), 2);
  EXPECT_EQ(prefs().getInt(Constant::MAXLEVEL), 2);
  EXPECT_EQ(events("\"action_name\":\"_finish\""), 1);
  EXPECT_EQ(events("\"use_help\":\"_no\""), 1);
  frames(51);  // 1 s later the buttons
  EXPECT_TRUE(active(gpm()->btnNext));
  EXPECT_TRUE(active(gpm()->btn_x2coin));
  int before = gpm()->Coin();
  gpm()->ClickButtonNext();
  EXPECT_TRUE(active(gpm()->transitionNext));
  frames(150);
  EXPECT_EQ(gpm()->currentLevel, 2);
  EXPECT_FALSE(active(gpm()->transitionNext));
  EXPECT_GT(gpm()->Coin(), before);
}

TEST_F(WinFlowTest, ReplayingACompletedLevelStoresNoNewMaximum) {
  boot([&] {
    prefs().setInt(Constant::CURRENTLEVEL, 3);
    prefs().setInt(Constant::MAXLEVEL, 6);
    prefs().setInt(Constant::FIRSTTUT_LV3, 1);
  });
  Services::localLog().clear();
  gpm()->WinLevel(1);
  EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL), 4);
  EXPECT_EQ(prefs().getInt(Constant::MAXLEVEL), 6);
  EXPECT_EQ(events("unlock_level"), 0);
  EXPECT_EQ(events("WinLevel_3"), 0);
  EXPECT_EQ(events("\"action_name\":\"_finish\""), 1);
}

TEST_F(WinFlowTest, TheLastMainLevelShowsComingSoonAndPaysEachTime) {
  boot([&] { prefs().setInt(Constant::CURRENTLEVEL, 1000); });
  int last = gm()->maxLevel;
  EXPECT_EQ(gpm()->currentLevel, last);
  gpm()->WinLevel(1);
  EXPECT_EQ(prefs().getInt(Constant::CURRENTLEVEL), 1000);  // unchanged: there is no next level
  EXPECT_EQ(prefs().getInt(Constant::MAXLEVEL), last + 1);
  frames(60);
  int coins = gpm()->Coin();
  gpm()->ClickButtonNext();
  EXPECT_TRUE(active(gpm()->commingSoon));
  frames(200);
  EXPECT_FALSE(active(gpm()->commingSoon));
  EXPECT_GT(gpm()->Coin(), coins);
  EXPECT_EQ(gpm()->currentLevel, last);
  coins = gpm()->Coin();
  gpm()->Sussces_X2Coin();
  frames(200);
  EXPECT_TRUE(gpm()->Coin() > coins);
}

TEST_F(WinFlowTest, TheLastChapterLevelOpensTheChapterPopup) {
  boot();
  gm()->currentChapter = Chapter::Human;
  const int last = gm()->listChapter[static_cast<int>(Chapter::Human)].maxLevel;
  ASSERT_GT(last, 1);
  prefs().setInt("CurrentLevel_Chapter_Human", last);
  gpm()->SetupLevel();
  frames(1);
  gpm()->WinLevel(1);
  EXPECT_EQ(prefs().getInt("MaxLevel_Chapter_Human"), last + 1);
  EXPECT_EQ(prefs().getInt("CurrentLevel_Chapter_Human"), last);
  frames(60);
  gpm()->ClickButtonNext();
  EXPECT_TRUE(active(gpm()->popupCompleteChapter));
  EXPECT_EQ(gpm()->textChapter->text(), "HUMAN");
  gpm()->ClickButtonCompleteChapter();
  EXPECT_EQ(gm()->currentChapter, Chapter::Max);
}

// The chapter popup's picture (the game's logo, also the splash's) is not kept while the popup
// is shut: a few levels on its SDL copy is gone, and the popup shows it just as before.
TEST_F(WinFlowTest, TheChapterPopupShowsItsAvatarAgainAfterThePictureWasLetGo) {
  boot([&] { skipFirstTips(); });
  gm()->currentChapter = Chapter::Human;
  auto drawn = [&](int n) {
    for (int i = 0; i < n; ++i) {
      frames(1);
      eng->render();
    }
  };
  // The popup opened, its scale-in over: the frame over the avatar's rect; then shut again.
  auto avatarShown = [&] {
    gpm()->CompleteChapter();
    drawn(40);
    engine::RectTransform* rt = gpm()->avatarChapter->rectTransform();
    auto c = rt->worldCorners();
    std::vector<engine::Color> px;
    for (int j = 0; j < 12; ++j)
      for (int i = 0; i < 12; ++i) {
        engine::Vec2 p{c[0].x + (c[2].x - c[0].x) * (i + 0.5f) / 12, c[0].y + (c[2].y - c[0].y) * (j + 0.5f) / 12};
        engine::Vec2 f = eng->renderer().device().toFrame(rt->canvas()->canvasToScreen(p));
        px.push_back(eng->renderer().framePixel(static_cast<int>(f.x), static_cast<int>(f.y)));
      }
    gpm()->popupCompleteChapter->setActive(false);
    return px;
  };
  const auto first = avatarShown();
  const auto& avatar = gpm()->listAvatarChapter.at(static_cast<size_t>(Chapter::Human));
  ASSERT_TRUE(avatar);
  EXPECT_GT(avatar->texture()->memoryBytes(), 0u);
  for (int i = 0; i < 7; ++i) {
    gpm()->SetupLevel();
    drawn(3);
  }
  EXPECT_EQ(avatar->texture()->memoryBytes(), 0u) << "the logo is kept while the popup is shut";
  const auto again = avatarShown();
  ASSERT_EQ(again.size(), first.size());
  int differ = 0, inked = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    differ += std::fabs(first[i].r - again[i].r) + std::fabs(first[i].g - again[i].g) + std::fabs(first[i].b - again[i].b) > 0.03f;
    inked += std::fabs(first[i].r - first[0].r) + std::fabs(first[i].g - first[0].g) + std::fabs(first[i].b - first[0].b) > 0.1f;
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(inked, 10) << "the logo's colours, not a flat panel";
}

TEST_F(WinFlowTest, RatePopupOpensAtLevel15AndEveryFiftiethWhileRatedLow) {
  struct Case { int level; int keyStar; bool opens; };
  for (Case c : {Case{15, 0, true}, Case{15, 5, false}, Case{50, 4, true}, Case{16, 0, false}, Case{100, 2, true}}) {
    boot();
    gpm()->currentLevel = c.level;
    prefs().setInt(Constant::KeyStar, c.keyStar);
    if (gpm()->popupRate) gpm()->popupRate->setActive(false);
    gpm()->WinLevel(1);
    EXPECT_EQ(active(gpm()->popupRate), c.opens) << "level " << c.level << " stars " << c.keyStar;
    restart();
  }
}

TEST_F(WinFlowTest, TheThirdAndFifthHintsSendTheirEventsOnce) {
  boot();
  frames(10);  // level 1's free hint is the first
  gm()->firebaseIsReady = true;  // as once the remote configuration is ready (none is configured here)
  Services::localLog().clear();
  for (int i = 0; i < 6; ++i) gpm()->ShowHintSuccess();
  EXPECT_EQ(prefs().getInt(Constant::CountRewardAds), 7);  // level 1's free hint came first
  EXPECT_EQ(events("\"sdk\":\"analytics\",\"kind\":\"event\",\"name\":\"FB_Event_Success_Reward_3\""), 1);
  EXPECT_EQ(events("\"sdk\":\"analytics\",\"kind\":\"event\",\"name\":\"FB_Event_Success_Reward_5\""), 1);
  EXPECT_EQ(prefs().getInt(Constant::FB_EVENT_REWARD3), 1);
  EXPECT_EQ(prefs().getInt(Constant::FB_EVENT_REWARD5), 1);
}

TEST_F(WinFlowTest, TheWinSaysWhatItIsWorthAndOnlyNextCollectsIt) {
  boot([&] { prefs().setInt(Constant::FIRSTTUT_LV1, 1); });
  engine::GameObject* banner = world().find("WinMoment")->findChild("LevelComplete");
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->activeSelf());
  stroke(checkpoints());
  frames(26);  // the win handling
  ASSERT_EQ(gpm()->gameState, GameState::Win);
  EXPECT_TRUE(banner->activeSelf()) << "the win has its own moment";
  auto label = [&](const char* path) {
    engine::GameObject* o = world().find("SafeArea")->findChild(path);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : std::string("(none)");
  };
  EXPECT_EQ(label("btnNext/Reward"), "+5");
  EXPECT_EQ(label("btn_x2coin/Reward"), "+10");
  frames(51);
  ASSERT_TRUE(active(gpm()->btnNext));
  EXPECT_FALSE(banner->activeSelf()) << "the banner makes way for the buttons";

  // Leaving the scene after the win keeps the progress, not the coins Next would have collected.
  int before = gpm()->Coin();
  GameManager::Instance()->LoadScene("GamePlay");
  frames(10);
  EXPECT_EQ(gpm()->Coin(), before);
  EXPECT_EQ(prefs().getInt(Constant::MAXLEVEL), 2);
  EXPECT_FALSE(world().find("WinMoment")->findChild("LevelComplete")->activeSelf());
}

TEST_F(WinFlowTest, TheFirstXrayLevelExplainsTheGlassOnce) {
  boot([&] { prefs().setInt(Constant::CURRENTLEVEL, 8); });
  auto tipBubble = [&] { return world().find("XrayTip")->findChild("Bubble"); };
  engine::GameObject* tip = tipBubble();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->activeSelf());
  eng->input().injectPress(engine::Camera::main()->worldToScreen({0, -3, 0}));
  frames(1);
  eng->input().injectRelease();
  frames(1);
  EXPECT_FALSE(tip->activeSelf()) << "the first press puts it away";
  restart();
  boot([&] { prefs().setInt(Constant::CURRENTLEVEL, 8); });
  EXPECT_FALSE(tipBubble()->activeSelf());
  // Other modes never show it.
  restart();
  boot([&] {
    prefs().deleteKey("FirstTutXray");
    prefs().setInt(Constant::CURRENTLEVEL, 5);
  });
  EXPECT_FALSE(tipBubble()->activeSelf());
}

// Every Delete level's hint lights up the picture to rub out, and only that one: level 6's free
// hint on its first visit, and a bought hint on the others. A new stroke puts the colours back.
TEST_F(WinFlowTest, ADeleteHintGlowsOnThePictureToRubOut) {
  for (int level : {6, 13, 20, 25, 31, 36, 41, 47, 52, 58}) {
    boot([&] {
      prefs().setInt(Constant::CURRENTLEVEL, level);
      for (const char* k : {Constant::FIRSTTUT_LV1, Constant::FIRSTTUT_LV2, Constant::FIRSTTUT_LV3}) prefs().setInt(k, 1);
    });
    ASSERT_EQ(gpm()->gameMode, GameMode::Delete) << level;
    if (level != 6) gpm()->ShowHintSuccess();  // level 6 gives its first one away
    frames(26);  // half a glow
    std::vector<ObjectEraser*> pictures;
    gpm()->levelManager->gameObject()->getComponentsInChildren<ObjectEraser>(pictures, true);
    int glowing = 0;
    for (ObjectEraser* oe : pictures) {
      auto* sr = oe->gameObject()->getComponent<engine::SpriteRenderer>();
      ASSERT_NE(sr, nullptr);
      bool glows = sr->color().b < 0.9f;
      EXPECT_EQ(glows, oe->_isAccept) << "level " << level << " " << oe->gameObject()->name();
      glowing += glows;
    }
    EXPECT_GE(glowing, 1) << "level " << level << ": the hint shows nothing";
    // A stroke anywhere stops the hint and leaves every picture in its own colours.
    eng->input().injectPress({540, 60});
    frames(2);
    eng->input().injectRelease();
    frames(1);
    for (ObjectEraser* oe : pictures) {
      EXPECT_EQ(oe->gameObject()->getComponent<engine::SpriteRenderer>()->color(), engine::Color::white())
          << "level " << level << " " << oe->gameObject()->name();
    }
    restart();
  }
}

// Coins reach the store as soon as the counter shows them, not only when the game pauses or quits.
TEST_F(WinFlowTest, TheBalanceIsStoredTheMomentItChanges) {
  boot([&] { prefs().setInt(Constant::FIRSTTUT_LV1, 1); });
  int before = gpm()->Coin();
  gpm()->SetTextDiamondEffect(7);
  DataMap_Building stored;
  ASSERT_TRUE(loadStoredRecord(Constant::DATAMAP_BUILDING, stored));
  EXPECT_EQ(stored.coin, before + 7);
  // The counter counts up to it and then shows exactly the stored balance.
  frames(15);
  EXPECT_EQ(gpm()->txt_coin->text(), std::to_string(before + 7));
  // Spending shows at once, stops a running count, and is stored too.
  gpm()->SetTextDiamondEffect(5);
  frames(2);
  gpm()->setCoin(before + 2);
  frames(15);
  EXPECT_EQ(gpm()->txt_coin->text(), std::to_string(before + 2));
  ASSERT_TRUE(loadStoredRecord(Constant::DATAMAP_BUILDING, stored));
  EXPECT_EQ(stored.coin, before + 2);
}

// Next pays the level's coins and stores them before a single coin star has landed: a game killed
// while the stars fly keeps them, and the stars landing later add nothing more. The counter still
// counts up as the stars arrive.
TEST_F(WinFlowTest, CoinsCollectedByNextAreStoredBeforeTheirStarsLand) {
  // The balance as another process would read it after a kill: straight from the store's file.
  auto storedCoins = [&]() -> int {
    auto p = testing_support::readPrefs(data.path());
    auto it = p.find(Constant::DATAMAP_BUILDING);
    if (it == p.end()) return -1;
    auto j = nlohmann::json::parse(it->second.value, nullptr, false);
    return j.is_object() && j["coin"].is_number_integer() ? j["coin"].get<int>() : -1;
  };
  auto winAndPressNext = [&] {
    gpm()->WinLevel(1);
    for (int i = 0; i < 100 && !active(gpm()->btnNext); ++i) frames(1);
    ASSERT_TRUE(active(gpm()->btnNext));
    gpm()->ClickButtonNext();
    frames(2);
  };
  boot([&] { skipFirstTips(); });
  const int start = gpm()->Coin();
  const std::string shownAtStart = gpm()->txt_coin->text();

  winAndPressNext();
  EXPECT_EQ(storedCoins(), start + 5) << "the coins of the win are in the store at once";
  EXPECT_EQ(gpm()->txt_coin->text(), shownAtStart) << "no star has landed yet";

  // The stars land: the counter climbs star by star, never past the balance, and ends on it.
  std::vector<int> seen;
  for (int i = 0; i < 150; ++i) {
    frames(1);
    const int shown = std::stoi(gpm()->txt_coin->text());
    if (seen.empty() || shown != seen.back()) seen.push_back(shown);
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), start + 5);
  EXPECT_GE(seen.size(), 3u) << "the counter jumped instead of counting up";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_LE(*std::max_element(seen.begin(), seen.end()), start + 5);
  EXPECT_EQ(gpm()->Coin(), start + 5) << "a landing paid again";
  EXPECT_EQ(storedCoins(), start + 5);

  // Killed while the next win's stars are in the air: the engine goes without its quit or pause
  // hooks, and the next start shows the coins.
  winAndPressNext();
  ASSERT_EQ(storedCoins(), start + 10);
  restart();
  boot();
  EXPECT_EQ(gpm()->Coin(), start + 10);
  frames(60);
  EXPECT_EQ(gpm()->txt_coin->text(), std::to_string(start + 10));
}

TEST_F(WinFlowTest, EveryFirstTimeTipGoesWithTheWin) {
  // Each tip stands where the win panel comes up; none may stay over it.
  struct Case { int level; engine::Ref<engine::GameObject> GamePlayManager::*tip; };
  const Case cases[] = {{3, &GamePlayManager::tutorial_lv3}, {6, &GamePlayManager::tutorial_lv7},
                        {21, &GamePlayManager::tutorial_lv11}, {26, &GamePlayManager::tutorial_lv16}};
  for (const Case& c : cases) {
    data.~TempDir();
    new (&data) testing_support::TempDir();
    restart();
    boot([&] { prefs().setInt(Constant::CURRENTLEVEL, c.level); });
    ASSERT_TRUE(active(gpm()->*c.tip)) << "level " << c.level << " shows its tip";
    gpm()->WinLevel(1);
    frames(2);
    EXPECT_FALSE(active(gpm()->*c.tip)) << "level " << c.level << " keeps its tip over the win";
  }
}
