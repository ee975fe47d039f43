// The play scene's controller. One class, one file per concern:
//   game_play_manager.cpp   start-up, the coin counter
//   game_play_setup.cpp     loading the current level and switching on its mode's inputs and panel
//   game_play_win.cpp       win handling, the Next and double-coins buttons, the end of content
//   game_play_hints.cpp     the hint button, the hint of each mode, the repeating drag hint
//   game_play_popups.cpp    the rate, quit and chapter popups, the island button, the menu button
//   game_play_settings.cpp  the settings panel and its music, sound and vibration toggles
//   game_play_developer.cpp the hidden developer button and its level jump
//   gameplay_components.cpp the registration (the names the scene binds)
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/saturate.h"
#include "engine/object/singleton.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/types.h"

namespace game {

class LevelManager;

class GamePlayManager : public engine::Singleton<GamePlayManager> {
 public:
  using ObjRef = engine::Ref<engine::GameObject>;

  // ======== given members: bound by name in the scenes (gameplay_components.cpp) ========
  // ---- set-up ----
  GameMode gameMode = GameMode::Draw;
  GameState gameState = GameState::Playing;
  engine::Ref<engine::Text> textLevel, textQuest, txt_coin;
  ObjRef parentLevel;
  int currentLevel = 1;
  int currentLevel_FixHint = 1;
  engine::Ref<LevelManager> levelManager;
  float time = 0;
  ObjRef barcoin, btnBuilding, UI_Building, UI_NoBuilding;
  ObjRef modeDraw_Line, modeDelete_onMouseEvent, modeDelete_Erase, modeSearch_Glass, modeXray_Glass;
  std::vector<ObjRef> listUIMode;  // 0 Draw, 1 Delete, 2 Search and Xray, 3 Drag
  ObjRef tutorial_lv1, tutorial_lv2, tutorial_lv3, tutorial_lv7, tutorial_lv8, tutorial_lv11, tutorial_lv16,
      tutbuilding;
  bool showTutLv2 = false;
  // ---- win and advance ----
  ObjRef btnHint, btnNext, btn_x2coin, UINextBuilding, UINextNoBuilding, commingSoon, transitionNext;
  engine::Ref<engine::ParticleSystem> fxWin;
  ObjRef iconSuccess;
  bool clickNext = false;
  engine::Ref<engine::ParticleSystem> fx_emoji;
  std::vector<std::shared_ptr<engine::Sprite>> listMaterialEmoji;  // one picture per TypeEmoji
  ObjRef popupCompleteChapter, contentPopupCompleteChapter;
  std::vector<std::shared_ptr<engine::Sprite>> listAvatarChapter;  // one per Chapter
  engine::Ref<engine::Image> avatarChapter;
  engine::Ref<engine::Text> textChapter;
  ObjRef popupUnlockChapter, contentPopupUnlockChapter;
  // ---- hints ----
  bool useHint = false;
  bool isShowHint = false;                       // a Search or Xray hint is running
  std::string hintObject = "prefabs/HintPoint";  // checkpoint marker template of Draw levels
  ObjRef modeDrag_Tut;                           // pointing hand of the drag hint
  engine::RoutineHandle modeDrag_corou;
  // ---- popups: rate, quit, island panel ----
  ObjRef popupRate, contentPopRate;
  std::vector<engine::Ref<engine::Image>> _Star;  // the rating stars, in order
  std::shared_ptr<engine::Sprite> starOn, starOff;
  ObjRef Rate, Rate_success;
  bool closeRate = false;
  ObjRef popupQuit, contentPopQuit;
  ObjRef pn_building;
  // ---- settings ----
  engine::Ref<engine::Image> music, sound, vibrate;
  std::shared_ptr<engine::Sprite> musicOn, musicOff, soundOn, soundOff, vibrateOn, vibrateOff;
  engine::Ref<engine::Animator> settingAnimator;
  std::string settingOn = "SettingsOn", settingOff = "SettingsOff";
  bool activeSetting = false;
  // ---- developer tools ----
  ObjRef DevMode;
  engine::Ref<engine::InputField> input;
  int clickCheat = 0;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void SetupLevel();
  void SetupMode();
  void CheckCheat();
  void SetTextDiamondEffect(int id) { setCoin(engine::saturatingAdd(Coin(), id)); }
  int Coin() const;
  void setCoin(int value);

  void WinLevel(float timeDelay);
  void ShowEmoji();
  void ShowButtonNext();
  void ClickButtonNext();
  void X2COin();
  void Sussces_X2Coin();
  void HideCommingSoon();
  void CompleteChapter();
  void ClickButtonCompleteChapter();
  void ShowPopupUnlockChapter();
  void CLickButtonLaterChapter();

  void ClickButtonHint();
  void ShowHintSuccess();
  void CheckHintTut();

  void ShowPopRateUs();
  void Rate_Star(int index);
  void ClosePopRate();
  void OpenPopupQuit();
  void ClosePopupQuit();
  void QuitGame();
  void BTn_building();
  void ClickButtonMenu();
  void ClickVibration(int volume);

  void ClickButtonSetting();
  void ButtonMusic();
  void ButtonSound();
  void ButtonVibrate();
  void SetupMusicSetting();
  void SetupSoundSetting();
  void SetupVibrateSetting();

  void Cheat();
  void Hacklevel();

  // ======== the project's own helpers ========
  ObjRef fpsLabel;  // the frame-rate label, shown with the developer panel or when the run asks for it
  // The template number loaded for shown level `level` when the content filter skips `skips`.
  static int fixHintLevel(int level, const std::vector<int>& skips);
  // The template SetupLevel() loads next, from the stored progress and the chosen chapter.
  static std::string levelTemplateToOpen();
  // Has the art worker draw that level's pictures while the scene that opens the play scene (the
  // splash, the menu) is shown, so the play scene's first frame finds them drawn.
  static void drawAheadLevelToOpen();
  // The whole number a text field holds ("  12 " is 12), or nothing for "", "12a", "1.5" or
  // a number beyond the int range.
  static std::optional<int> parseWholeNumber(const std::string& text);
  // The window asks to close (its close button): the quit popup opens, as the settings' quit does.
  void onQuitRequest();
  // The coin counter shows the balance less the coins still flying to it, counting up (with its
  // EffectUpScore) when that grows.
  void refreshCoinCounter();

 private:
  void attachLevel(engine::GameObject* root);
  // Instantiates level `wanted` (of 1..last, templates named by pathOf) under parentLevel, or the
  // nearest one that loads, and sets currentLevel to it; null when none loads.
  engine::GameObject* loadPlayableLevel(int wanted, int last, const std::function<std::string(int)>& pathOf);
  void runTutorialRules();
  void nextLevel(int count);
  void giveDeleteHint();
  void refreshIcon(const engine::Ref<engine::Image>& icon, const char* key,
                   const std::shared_ptr<engine::Sprite>& on, const std::shared_ptr<engine::Sprite>& off);
  engine::Routine DeactiveObj(ObjRef obj);
  engine::Routine ShowTutDrag();
  engine::Routine thankForRating();

  std::optional<int> shownCoin_;  // what the counter shows, or counts up to
};


}  // namespace game
