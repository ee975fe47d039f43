// The application-wide controller: content flags, the chapters, the island records, the audio
// sources, scene loading and play-time accounting. Lives for the whole run.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/object/singleton.h"
#include "game/core/island_records.h"
#include "game/core/types.h"

namespace game {

class GameManager : public engine::Singleton<GameManager> {
 public:
  using AudioRef = engine::Ref<engine::AudioSource>;

  // ======== given members: bound by name in the Boot scene (core_components.cpp) ========
  bool buildTest = false;  // at start, "MaxLevel" is overwritten with maxLevel
  int maxLevel = 1;        // levels in the main sequence
  AudioRef audioBG, audioBGbuilding, audioBuilt, audiofinshbuilding, audioButton, audioWin, audioOutLevel,
      audioAchieved, audioNext, audioItems;
  bool isIOS = false;
  bool hint_Content_iOS = false;
  std::vector<int> listLevelHint_iOS = {1, 3, 4, 8, 17, 25, 26, 31, 47, 50, 62, 103, 124, 151};
  Chapter currentChapter = Chapter::Max;
  std::vector<DataChapter> listChapter;  // indexed by Chapter value
  int startTimePlay = 0;
  int timePlay = 0;
  bool firebaseIsReady = false;  // set by the remote configuration once its service is ready
  int leveltest = 0;
  DataMap_Building data;
  std::vector<DataBuilding> priceBuiling;
  DataISland data_island;

  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  void SaveData();
  void SetupMusic();
  void SetupSound();
  void PauseAudioBG(bool pause);
  void LoadScene(const std::string& name);
  void SaveTimePlay();
  void LogEventFirebase(const std::string& log);

  void PlaySoundWin() { playFromStart(audioWin); }
  void PlaySoundBuildingFInish() { playFromStart(audiofinshbuilding); }
  void PLaySoundButton() { playFromStart(audioButton); }
  void PlaySoundOutLevel() { playFromStart(audioOutLevel); }
  void PlaySoundAchieved() { playFromStart(audioAchieved); }
  void PlaySoundNext() { playFromStart(audioNext); }
  void PlaySoundItems() { playFromStart(audioItems); }
  void PlaySoundBuilt() { playFromStart(audioBuilt); }

  // ======== the project's own helpers ========
  // The chapter entry of listChapter for `c`, or nullptr when the scene has none.
  const DataChapter* chapterData(Chapter c) const;

 private:
  static void playFromStart(const AudioRef& src);
  static void setVolume(const AudioRef& src, float v);
};


}  // namespace game
