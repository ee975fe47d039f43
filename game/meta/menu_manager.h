// The menu scene "Menu1": the tap-to-start button plays the main sequence, four chapter buttons
// play a themed chapter or offer to unlock it for a rewarded video, and a settings popup toggles
// music, sound and vibration. Every way out sets GameManager::currentChapter and loads "GamePlay".
#pragma once
#include <memory>
#include <vector>

#include "engine/object/singleton.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

class MenuManager : public engine::Singleton<MenuManager> {
 public:
  using ObjRef = engine::Ref<engine::GameObject>;

  // ======== given members: bound by name in the menu scene (meta_components.cpp) ========
  ObjRef popupUnlock;
  engine::Ref<engine::RectTransform> contentPopupUnlock;
  engine::Ref<engine::Image> iconModePopupUnlock;
  engine::Ref<engine::Text> textPopupUnlock;
  ObjRef tutorial, handTutorial;
  std::vector<std::shared_ptr<engine::Sprite>> iconChapter;  // by chapter number
  std::vector<ObjRef> lock_Chapter;                          // 4 entries
  std::vector<ObjRef> complete_Chapter;                      // 4 entries
  ObjRef Object_BG;
  ObjRef popupSetting;
  engine::Ref<engine::RectTransform> contentPopupSetting;
  ObjRef musicOn, musicOff, soundOn, soundOff, vibrateOn, vibrateOff;
  int numberChapter = 0;

  void start() override;
  void update() override;

  void ClickButtonTapToStart();
  void ClickButtonSelectChapter(int numberChapter);
  void ClocePopupUnlockChapter();
  void WatchAdsUnlockChapter();
  void ClickButtonSetting();
  void ClickButtonCloseSetting();
  void ButtonMusic();
  void ButtonSound();
  void ButtonVibrate();

  void ShowPopupUnlockChapter(int chapter);

  // ======== the project's own helpers ========
  engine::Ref<engine::Canvas> canvasMenu;  // fitted to the height on screens wider than the phone's
  // The reward of the unlock video: unlocks chapter numberChapter and plays it.
  void UnlockChapterRewarded();

  // The narrow-screen rule for the background, for a screen of that aspect (width / height).
  void layoutBackground(float aspect);

 private:
  bool drawAheadToDo_ = false;  // the level Play opens, once the menu's own pictures are in
  void SetupMusicSetting();
  void SetupSoundSetting();
  void SetupVibrateSetting();
};


}  // namespace game
