/*
 * Turns stored preferences into the state of the menu and turns button presses into scene loads or
 * popups. start() rebuilds each chapter's lock and completion marks from the preferences and
 * resets the chosen chapter; after that the handlers do the work. Tap-to-start relies on that
 * reset, while an unlocked chapter button replaces it before loading the same scene. A locked
 * chapter takes a longer path: the popup remembers its number, and the video's reward callback
 * uses that number to store the unlock and start the chapter. The settings buttons flip a
 * preference first and then redraw their icons from it.
 */
#include "game/meta/menu_manager.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "engine/render/art_prefetch.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/loading_cover.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/core/show.h"
#include "game/effects/animation_popup.h"
#include "game/meta/settings_manager.h"
#include "game/services/ads_manager.h"
#include <string>

namespace game {

namespace {

// The store pointer is dereferenced unchecked, so the preferences store has to exist before any
// menu code runs.
engine::PrefsStore& prefs() { return *engine::Prefs::store(); }
GameManager* gm() { return GameManager::Instance(); }

// An index outside the list is ignored, so a scene that binds fewer than four marks does not read
// past the end.
void showAt(const std::vector<engine::Ref<engine::GameObject>>& list, int i, bool on) {
  if (i >= 0 && i < static_cast<int>(list.size())) show(list[i], on);
}

engine::GameObject* objectOf(const engine::Ref<engine::RectTransform>& rt) { return rt ? rt->gameObject() : nullptr; }

// The key joins a fixed prefix and the chapter's name. UnlockChapterRewarded() builds the same key
// by hand, so the two must change together.
std::string unlockKey(int chapter) { return Constant::UnlockChapter + chapterName(static_cast<Chapter>(chapter)); }

// Flips a 0/1 preference and returns the new value.
int toggle(const char* key) {
  // A missing key reads as 0, so the first flip stores 1; any other stored value flips back to 0.
  int v = prefs().getInt(key, 0) == 0 ? 1 : 0;
  prefs().setInt(key, v);
  return v;
}

// The keys record the muted or off state, not the on state: 0 or a missing key shows the "on"
// object, so a fresh install starts with everything on.
void setPair(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, const char* key) {
  bool isOff = prefs().getInt(key, 0) != 0;
  show(off, isOff);
  show(on, !isOff);
}

}  // namespace

void MenuManager::start() {
  GameManager* g = gm();
  // ClickButtonTapToStart() loads the level scene without choosing a chapter, so it depends on
  // this value. The reset also drops a themed chapter left over from an earlier game.
  g->currentChapter = Chapter::Max;
  // The menu's own pictures are drawn by the art worker while its loading cover hides the first
  // frames; then the level Play opens is drawn while the menu shows (update()).
  engine::ArtPrefetch::get().prepare("scenes/" + world().currentScene().name(),
                                     engine::Camera::currentView().pixelsPerUnit());
  drawAheadToDo_ = true;

  engine::Vec2 screen = engine::Canvas::screenSize();
  // Guards the division below while the screen has no height yet.
  if (screen.y > 0) {
    float aspect = screen.x / screen.y;
    layoutBackground(aspect);
    // The menu is laid out for a phone's height: a wider screen (a tablet) keeps that height and
    // gains width instead of squeezing the buttons into the picture.
    if (canvasMenu && aspect > 0.57f) canvasMenu->setMatchWidthOrHeight(1);
  }

  for (int i = 0; i < 4; ++i) {
    std::string name = chapterName(static_cast<Chapter>(i));
    bool unlocked = prefs().getInt(unlockKey(i), 0) != 0;
    if (!unlocked) {
      showAt(lock_Chapter, i, true);
      showAt(complete_Chapter, i, false);
      continue;
    }
    showAt(lock_Chapter, i, false);
    int reached = prefs().getInt(Constant::MAXLEVEL_CHAPTER + name, 1);
    const DataChapter* cd = g->chapterData(static_cast<Chapter>(i));
    int maxLevel = cd ? cd->maxLevel : 0;
    if (!cd) engine::log::warn("the chapter list has no entry for {}", name);
    // The record must pass the last level before the chapter counts as complete: with maxLevel 20,
    // a record of 20 is still open and 21 shows the mark.
    if (reached > maxLevel) {
      showAt(complete_Chapter, i, true);
    } else {
      showAt(complete_Chapter, i, false);
      // The hand tutorial appears once, for chapter 0 while it is unlocked and unfinished. The key
      // is stored before showing, so the next menu start skips it.
      if (i == 0 && !prefs().hasKey(Constant::FIRST_MENU)) {
        prefs().setInt(Constant::FIRST_MENU, 1);
        show(tutorial, true);
        show(handTutorial, true);
      }
    }
  }
}

void MenuManager::update() {
  // Drawing ahead now would stop the worker on the menu's pictures under the cover.
  if (!drawAheadToDo_ || engine::LoadingCover::anyHolding(world())) return;
  // Cleared before the call, so the drawing ahead is requested once per start() and not on each
  // frame.
  drawAheadToDo_ = false;
  GamePlayManager::drawAheadLevelToOpen();
}

void MenuManager::layoutBackground(float aspect) {
  if (!Object_BG) return;
  auto& t = Object_BG->transform();
  double a = static_cast<double>(aspect);
  // Narrower screens need a different fit: 1080x2400 (0.45) shrinks the picture to 0.9 and moves
  // it, 1080x2160 (0.5) only moves it, and 1080x1920 (0.5625) keeps the scene's placement.
  if (a < 0.46) {
    t.setLocalScale({0.9f, 0.9f, 1});
    t.setLocalPosition({0.15f, 2.15f, 0});
  } else if (a < 0.51) {
    t.setLocalPosition({0.15f, 3.3f, 0});
  }
}

void MenuManager::ClickButtonTapToStart() {
  gm()->PLaySoundButton();
  gm()->LoadScene("GamePlay");
}

void MenuManager::ClickButtonSelectChapter(int n) {
  gm()->PLaySoundButton();
  if (n > 3 || n < 0) return;  // the buttons only pass 0-3
  // A locked chapter ends here, before currentChapter is touched, so closing the popup leaves
  // tap-to-start on the main sequence.
  if (prefs().getInt(unlockKey(n), 0) == 0) {
    ShowPopupUnlockChapter(n);
    return;
  }
  engine::log::info("PlayChapter");
  gm()->currentChapter = static_cast<Chapter>(n);
  gm()->LoadScene("GamePlay");
}

void MenuManager::ShowPopupUnlockChapter(int chapter) {
  // Kept because the reward callback takes no argument and has to know which chapter the video was
  // for.
  numberChapter = chapter;
  show(popupUnlock, true);
  if (iconModePopupUnlock && chapter >= 0 && chapter < static_cast<int>(iconChapter.size()))
    iconModePopupUnlock->setSprite(iconChapter[chapter]);
  if (textPopupUnlock) {
    const DataChapter* cd = gm()->chapterData(static_cast<Chapter>(chapter));
    textPopupUnlock->setText(std::to_string(cd ? cd->level_Unlock : 0));
  }
  AnimationPopup::Instance()->ShowPopup(objectOf(contentPopupUnlock), TypePopup::Scale, 0.25f);
}

void MenuManager::ClocePopupUnlockChapter() {
  gm()->PLaySoundButton();
  AnimationPopup::Instance()->HidePopup(objectOf(contentPopupUnlock), TypePopup::Scale, 0.25f);
}

void MenuManager::WatchAdsUnlockChapter() {
  gm()->PLaySoundButton();
  // No availability check here: the video service tells the player when it has nothing to show.
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowRewardVideo(AdsManager::bind(this, &MenuManager::UnlockChapterRewarded), Constant::REWARDADS_UNLOCK_CHAPTER);
  else
    AdsManager::ShowMessage(Constant::NOTI_NO_INTERNET);
}

// Runs as the video's reward callback. The unlock is stored and currentChapter set before the
// scene load, because the level scene is entered with that choice.
void MenuManager::UnlockChapterRewarded() {
  std::string name = chapterName(static_cast<Chapter>(numberChapter));
  prefs().setInt(Constant::UnlockChapter + name, 1);
  GameManager* g = gm();
  g->currentChapter = static_cast<Chapter>(numberChapter);
  engine::log::info("PlayChapter");
  engine::log::info("{}{}", Constant::UnlockChapter, name);
  g->LoadScene("GamePlay");
  g->LogEventFirebase("WatchAds_UnlockChapter_" + std::to_string(numberChapter));
}

void MenuManager::ClickButtonSetting() {
  gm()->PLaySoundButton();
  // The icons tell the stored settings, also when they were changed in a level.
  SetupMusicSetting();
  SetupSoundSetting();
  SetupVibrateSetting();
  show(popupSetting, true);
  AnimationPopup::Instance()->ShowPopup(objectOf(contentPopupSetting), TypePopup::Scale, 0.25f);
}

void MenuManager::ClickButtonCloseSetting() {
  gm()->PLaySoundButton();
  AnimationPopup::Instance()->HidePopup(objectOf(contentPopupSetting), TypePopup::Scale, 0.25f);
}

void MenuManager::ButtonMusic() {
  // The flip comes first because the icon pair is drawn from the stored value; reversed, it would
  // show the previous state.
  toggle(Constant::MusicMute);
  SetupMusicSetting();
  gm()->SetupMusic();
  gm()->PLaySoundButton();
}

void MenuManager::ButtonSound() {
  toggle(Constant::SoundMute);
  SetupSoundSetting();
  gm()->SetupSound();
  gm()->PLaySoundButton();  // after the new volume: silent when just turned off
}

void MenuManager::ButtonVibrate() {
  toggle(Constant::VibrateOff);
  SetupVibrateSetting();
  gm()->PLaySoundButton();
}

void MenuManager::SetupMusicSetting() { setPair(musicOn, musicOff, Constant::MusicMute); }
void MenuManager::SetupSoundSetting() { setPair(soundOn, soundOff, Constant::SoundMute); }
void MenuManager::SetupVibrateSetting() { setPair(vibrateOn, vibrateOff, Constant::VibrateOff); }

}  // namespace game
