/*
 * Tests the menu scene from its first frame to the play scene it leads into, and the settings
 * component that starts with it. A shared helper boots the game, applies a test's stored keys or
 * chapter edits, loads the menu and hands back its manager. The tests then call the manager's
 * button handlers directly and step frames by hand, checking objects, stored keys, volumes and the
 * current scene. Stored keys outlive a restart, so cases that loop within one test depend on what
 * earlier cases wrote.
 */
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "game/core/constant.h"
#include "game/meta/menu_manager.h"
#include "game/meta/settings_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/local_analytics_log.h"
#include "game/services/services.h"
#include "tests/support/fake_ad_sdk.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

namespace {

class MenuTest : public GameTest {
 protected:
  void SetUp() override {
    // The fake has to be in place before the base fixture starts, so that ad work done during
    // startup already goes to it.
    AdsManager::useSdk(fake);
    GameTest::SetUp();
  }
  void TearDown() override {
    AdsManager::useSdk(nullptr);
    GameTest::TearDown();
  }
  std::shared_ptr<testing_support::FakeAdSdk> fake = std::make_shared<testing_support::FakeAdSdk>();
  // Boots into the play scene, runs `before` (stored keys, chapter list), then opens the menu as
  // the play scene's menu button does.
  MenuManager* menu(const std::function<void()>& before = {}) {
    // Marks level 1's first-time help as done, so the play scene is plain when the menu opens over
    // it.
    boot([&] { prefs().setInt(Constant::FIRSTTUT_LV1, 1); });
    gm()->firebaseIsReady = true;
    // Runs after the boot, when gm() and its chapter list exist, but before Menu1 loads, so the
    // menu reads these values as it starts. Run any later, the edits would miss that start.
    if (before) before();
    EXPECT_TRUE(world().loadScene("Menu1"));
    frames(2);
    // Null when no menu manager is found, which is why callers assert the result before using it.
    return world().findObjectOfType<MenuManager>();
  }
  std::string scene() { return world().currentScene().name(); }
  // A null reference counts as off. The object's own flag is read, so a hidden parent does not
  // matter.
  bool on(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  // Counts log lines holding the name in quotes, so a longer event name that merely starts with it
  // does not match.
  int events(const std::string& name) {
    int n = 0;
    for (auto& l : Services::localLog().lines())
      if (l.find("\"" + name + "\"") != std::string::npos) ++n;
    return n;
  }
};

}  // namespace

TEST_F(MenuTest, LocksAndBadgesFollowTheChapterKeys) {
  struct Case {
    const char* what;
    bool unlockHuman;
    int reachedOverMax;  // MaxLevel_Chapter_Human = maxLevel + this (no key when < -5)
    bool lock, badge;
  };
  // The fresh install must come first: it writes no chapter key, while the later cases leave
  // theirs stored across the restart.
  for (Case c : {Case{"fresh install", false, -9, true, false}, Case{"unlocked, last level not won", true, 0, false, false},
                 Case{"unlocked, last level won", true, 1, false, true}}) {
    SCOPED_TRACE(c.what);
    MenuManager* m = menu([&] {
      if (c.unlockHuman) prefs().setInt("Unlock_Chapter_Human", 1);
      // The badge needs a stored level above maxLevel. With a maxLevel of 20, a stored 20 means
      // the last level is reached but not won, and 21 means it is won.
      if (c.reachedOverMax > -5) prefs().setInt("MaxLevel_Chapter_Human", gm()->listChapter[1].maxLevel + c.reachedOverMax);
    });
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(on(m->lock_Chapter[1]), c.lock);
    EXPECT_EQ(on(m->complete_Chapter[1]), c.badge);
    for (int i : {0, 2, 3}) {
      EXPECT_TRUE(on(m->lock_Chapter[i])) << i;
      EXPECT_FALSE(on(m->complete_Chapter[i])) << i;
    }
    // The tutorial belongs to chapter 0, which stays locked here, so its one-time key must not be
    // used up.
    EXPECT_FALSE(prefs().hasKey(Constant::FIRST_MENU));
    EXPECT_FALSE(on(m->tutorial));
    restart();
  }
}

TEST_F(MenuTest, TheTutorialHandShowsOnceWhenTheFirstChapterOpens) {
  auto withCheating = [&] {
    prefs().setInt("Unlock_Chapter_Cheating", 1);
    gm()->listChapter[0].maxLevel = 3;  // a chapter with levels still to win
  };
  MenuManager* m = menu(withCheating);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(on(m->tutorial));
  EXPECT_TRUE(on(m->handTutorial));
  EXPECT_TRUE(prefs().hasKey(Constant::FIRST_MENU));
  // The chapter is just as open as before, so only the stored FIRST_MENU key can keep the hand
  // hidden.
  m = menu(withCheating);
  EXPECT_FALSE(on(m->tutorial));
  EXPECT_FALSE(on(m->handTutorial));
}

TEST_F(MenuTest, NarrowScreensMoveTheBackground) {
  struct Case { float w, h; engine::Vec3 pos, scale; };
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  engine::Vec3 laidOut = m->Object_BG->transform().localPosition();
  // The width-to-height ratios are 0.45, 0.5 and 0.5625: the narrowest moves and shrinks the
  // background, the middle one just moves it, and the widest leaves it as laid out.
  for (Case c : {Case{1080, 2400, {0.15f, 2.15f, 0}, {0.9f, 0.9f, 1}}, Case{1080, 2160, {0.15f, 3.3f, 0}, {1, 1, 1}},
                 Case{1080, 1920, laidOut, {1, 1, 1}}}) {
    SCOPED_TRACE(c.h);
    auto& t = m->Object_BG->transform();
    // Undoes the previous case; otherwise the last one, which expects no change, would see the
    // 2160 case's position.
    t.setLocalPosition(laidOut);
    t.setLocalScale({1, 1, 1});
    m->layoutBackground(c.w / c.h);
    engine::Vec3 p = t.localPosition(), s = t.localScale();
    EXPECT_NEAR(p.x, c.pos.x, 1e-5);
    EXPECT_NEAR(p.y, c.pos.y, 1e-5);
    EXPECT_NEAR(s.x, c.scale.x, 1e-5);
    EXPECT_NEAR(s.y, c.scale.y, 1e-5);
    EXPECT_NEAR(s.z, c.scale.z, 1e-5);
  }
}

TEST_F(MenuTest, ALockedChapterOffersItsUnlockAndAnOpenOnePlays) {
  MenuManager* m = menu([&] { prefs().setInt("Unlock_Chapter_Human", 1); });
  ASSERT_NE(m, nullptr);
  m->ClickButtonSelectChapter(3);
  EXPECT_TRUE(on(m->popupUnlock));
  EXPECT_EQ(m->numberChapter, 3);
  EXPECT_EQ(m->iconModePopupUnlock->sprite(), m->iconChapter[3]);
  EXPECT_EQ(m->textPopupUnlock->text(), std::to_string(gm()->listChapter[3].level_Unlock));
  // Chapter::Max stands for the main sequence, so asking for a locked chapter has selected
  // nothing.
  EXPECT_EQ(gm()->currentChapter, Chapter::Max);
  EXPECT_EQ(scene(), "Menu1");
  // No video to show: the player is told, and the chapter stays locked with its popup open.
  fake->available = false;
  m->WatchAdsUnlockChapter();
  frames(20);
  EXPECT_EQ(eng->platform().toastText(), Constant::NOTI_NO_INTERNET);
  EXPECT_EQ(prefs().getInt("Unlock_Chapter_Around", 0), 0);
  EXPECT_TRUE(on(m->popupUnlock));
  m->ClocePopupUnlockChapter();
  // The popup closes over time, so its state is checked after a wait.
  frames(30);
  EXPECT_FALSE(on(m->popupUnlock));

  m->ClickButtonSelectChapter(1);
  frames(3);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_EQ(gm()->currentChapter, Chapter::Human);
  EXPECT_EQ(gpm()->textLevel->text(), "HUMAN - LEVEL 1");
}

TEST_F(MenuTest, TheUnlockVideoOpensTheChapterAtOnce) {
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  m->ClickButtonSelectChapter(2);
  m->WatchAdsUnlockChapter();
  EXPECT_EQ(AdsManager::rewardAdsPosition.value_or(""), "ra_unlock_chapter");
  fake->close();  // closed early: nothing happens
  frames(20);
  EXPECT_EQ(prefs().getInt("Unlock_Chapter_Circle", 0), 0);
  EXPECT_EQ(scene(), "Menu1");
  // The popup's chapter is still remembered after the abandoned video, so a second try needs no
  // new selection.
  m->WatchAdsUnlockChapter();
  fake->reward();
  // Stops as soon as the scene changes, and gives up after 30 frames so that a failure cannot hang
  // the test.
  for (int i = 0; i < 30 && scene() == "Menu1"; ++i) frames(1);
  EXPECT_EQ(prefs().getInt("Unlock_Chapter_Circle", 0), 1);
  EXPECT_EQ(gm()->currentChapter, Chapter::Circle);
  // Exactly one: the video closed early must not be logged as an unlock.
  EXPECT_EQ(events("WatchAds_UnlockChapter_2"), 1);
  EXPECT_EQ(scene(), "GamePlay");
  // The key is stored at once: the next run's menu shows the chapter open.
  restart();
  m = menu();
  EXPECT_FALSE(on(m->lock_Chapter[2]));
}

TEST_F(MenuTest, TapToStartPlaysTheMainSequenceAfterAChapter) {
  MenuManager* m = menu([&] {
    prefs().setInt("Unlock_Chapter_Human", 1);
    gm()->currentChapter = Chapter::Human;
  });
  ASSERT_NE(m, nullptr);
  // Opening the menu dropped the Human chapter set above; the label below therefore reads "LEVEL
  // 1" and not "HUMAN - LEVEL 1".
  EXPECT_EQ(gm()->currentChapter, Chapter::Max);
  m->ClickButtonTapToStart();
  frames(3);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_EQ(gpm()->textLevel->text(), "LEVEL 1");
}

TEST_F(MenuTest, TogglesFlipTheKeysIconsAndVolumes) {
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  m->ClickButtonSetting();
  frames(20);
  EXPECT_TRUE(on(m->popupSetting));
  m->ButtonSound();
  // The keys are inverted: 1 means off and 0, also the default, means on.
  EXPECT_EQ(prefs().getInt(Constant::SoundMute, 0), 1);
  EXPECT_TRUE(on(m->soundOff));
  EXPECT_FALSE(on(m->soundOn));
  EXPECT_EQ(gm()->audioButton->volume(), 0.0f) << "the click of turning sound off is silent";
  m->ButtonSound();
  EXPECT_EQ(gm()->audioButton->volume(), 1.0f);
  m->ButtonMusic();
  EXPECT_EQ(prefs().getInt(Constant::MusicMute, 0), 1);
  EXPECT_EQ(gm()->audioBG->volume(), 0.0f);
  EXPECT_TRUE(on(m->musicOff));
  m->ButtonVibrate();
  EXPECT_EQ(prefs().getInt(Constant::VibrateOff, 0), 1);
  EXPECT_TRUE(on(m->vibrateOff));
  // Reopened later, the popup shows what is stored.
  m->ClickButtonCloseSetting();
  frames(30);
  // Changes the key behind the closed popup's back. Its icon was left on "off", so it is right
  // again only if opening rereads the key.
  prefs().setInt(Constant::MusicMute, 0);
  m->ClickButtonSetting();
  EXPECT_TRUE(on(m->musicOn));
  EXPECT_FALSE(on(m->musicOff));
}

TEST_F(MenuTest, SettingsManagerAppliesTheStoredSettingsWhenItStarts) {
  struct Case { int musicMute, soundMute, vibrateOff; float music, sound; bool vibrate; };
  for (Case c : {Case{0, 0, 0, 0.7f, 0.7f, true}, Case{1, 0, 0, 0.0f, 0.7f, true}, Case{0, 1, 1, 0.7f, 0.0f, false}}) {
    // The three flags become digits of the trace: 100 is music muted, 11 is sound muted with
    // vibration off.
    SCOPED_TRACE(c.musicMute * 100 + c.soundMute * 10 + c.vibrateOff);
    menu([&] {
      prefs().setInt(Constant::MusicMute, c.musicMute);
      prefs().setInt(Constant::SoundMute, c.soundMute);
      prefs().setInt(Constant::VibrateOff, c.vibrateOff);
    });
    auto* s = world().findObjectOfType<SettingsManager>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->_musicAudio->volume(), c.music);
    EXPECT_FLOAT_EQ(s->_soundAudio->volume(), c.sound);
    EXPECT_EQ(s->_isVibrateOn, c.vibrate);
    // Read once: a later change waits for the next start.
    prefs().setInt(Constant::MusicMute, 1 - c.musicMute);
    frames(2);
    EXPECT_FLOAT_EQ(s->_musicAudio->volume(), c.music);
    restart();
  }
}

TEST_F(MenuTest, ChangeSoundPlaysOnlyItsFourClips) {
  menu();
  auto* s = world().findObjectOfType<SettingsManager>();
  ASSERT_NE(s, nullptr);
  s->ChangeSound(1);
  EXPECT_EQ(s->_soundAudio->clip(), s->_dragWrong);
  // Were this clip null, the comparison above and those in the loop below could pass without any
  // clip being set.
  ASSERT_NE(s->_dragWrong, nullptr);
  // Ids just past either end are ignored and leave the previous clip in place; 3, tried next, is
  // still valid.
  for (int id : {4, -1}) {
    s->ChangeSound(id);
    EXPECT_EQ(s->_soundAudio->clip(), s->_dragWrong) << id;
  }
  s->ChangeSound(3);
  EXPECT_EQ(s->_soundAudio->clip(), s->_btNext);
}
