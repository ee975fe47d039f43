// The play scene's controller: loads the current level and sets up its mode, keeps the coin
// counter, handles the win and the advance to the next level (game_play_win.cpp), and answers the
// in-level buttons: hints, the rate popup and the chapter popups.
#pragma once
#include <string>
#include <vector>

#include "engine/core/saturate.h"
#include "engine/object/singleton.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/types.h"

namespace game {

class LevelManager;

class GamePlayManager : public engine::Singleton<GamePlayManager> {
 public:
  using ObjRef = engine::Ref<engine::GameObject>;
  GameMode gameMode = GameMode::Draw;
  GameState gameState = GameState::Playing;
  engine::Ref<engine::Text> textLevel, textQuest, txt_coin;
  ObjRef parentLevel;
  int currentLevel = 1;
  int currentLevel_FixHint = 1;
  engine::Ref<LevelManager> levelManager;
  float time = 0;
  ObjRef barcoin, btnBuilding, UI_Building, UI_NoBuilding;
  ObjRef btnHint, btnNext, btn_x2coin, UINextBuilding;
  engine::Ref<engine::ParticleSystem> fxWin;
  ObjRef iconSuccess;
  bool useHint = false, clickNext = false;
  ObjRef modeDraw_Line, modeDelete_onMouseEvent, modeDelete_Erase, modeSearch_Glass, modeXray_Glass;
  std::vector<ObjRef> listUIMode;  // 0 Draw, 1 Delete, 2 Search and Xray, 3 Drag
  ObjRef tutorial_lv1, tutorial_lv2, tutorial_lv3, tutorial_lv7, tutorial_lv11, tutorial_lv16, tutbuilding;
  bool showTutLv2 = false;
  ObjRef DevMode;

  // ---- hints ----
  bool isShowHint = false;             // a Search or Xray hint is running
  std::string hintObject = "prefabs/HintPoint";  // checkpoint marker template of Draw levels
  ObjRef modeDrag_Tut;                 // pointing hand of the drag hint
  engine::RoutineHandle modeDrag_corou;
  ObjRef tutorial_lv8;
  // ---- win and advance ----
  ObjRef UINextNoBuilding, commingSoon, transitionNext;
  engine::Ref<engine::ParticleSystem> fx_emoji;
  std::vector<std::shared_ptr<engine::Sprite>> listMaterialEmoji;  // one picture per TypeEmoji
  ObjRef popupCompleteChapter, contentPopupCompleteChapter;
  std::vector<std::shared_ptr<engine::Sprite>> listAvatarChapter;  // one per Chapter
  engine::Ref<engine::Image> avatarChapter;
  engine::Ref<engine::Text> textChapter;
  ObjRef popupUnlockChapter, contentPopupUnlockChapter;
  ObjRef popupRate, contentPopRate;
  std::vector<engine::Ref<engine::Image>> _Star;  // the rating stars, in order
  std::shared_ptr<engine::Sprite> starOn, starOff;
  ObjRef Rate, Rate_success;
  bool closeRate = false;

  void awake() override;
  void start() override;

  void SetupLevel();
  void SetupMode();
  void CheckCheat();
  void SetTextDiamondEffect(int id) { setCoin(engine::saturatingAdd(Coin(), id)); }
  void ShowHintSuccess();
  void ClickButtonHint();
  void CheckHintTut();

  // ---- win and advance ----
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
  void ShowPopRateUs();
  void Rate_Star(int index);
  void ClosePopRate();

  int Coin() const;
  void setCoin(int value);

  // The template number loaded for shown level `level` when the content filter skips `skips`.
  static int fixHintLevel(int level, const std::vector<int>& skips);

 private:
  void attachLevel(engine::GameObject* root);
  void runTutorialRules();
  void nextLevel(int count);
  void giveDeleteHint();
  engine::Routine DeactiveObj(ObjRef obj);
  engine::Routine ShowTutDrag();
  engine::Routine thankForRating();
};


}  // namespace game
