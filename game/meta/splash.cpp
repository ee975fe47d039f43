#include "game/meta/splash.h"

#include <chrono>
#include <thread>

#include "engine/assets/component_registry.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/constant.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/meta/island_building.h"
#include "game/meta/menu_manager.h"
#include "game/meta/ui_login_7day.h"
#include "game/services/services.h"

namespace game {

void Splash::start() { startRoutine(boot()); }

engine::Routine Splash::boot() {
  engine::Platform& platform = *world().service<engine::Platform>();
  if (textVersion) textVersion->setText("VERSION - " + platform.appVersion());
  platform.setNeverSleep(true);
  engine::Time::setTargetFrameRate(50);
  // The level the play scene opens with is drawn on the art worker during the splash.
  GamePlayManager::drawAheadLevelToOpen();
  bool opened = engine::Prefs::hasKey(Constant::FIRSTOPEN);
  if (imageFill) {
    imageFill->setFillAmount(0);
    engine::tween::imageFill(imageFill.get(), 1.0f, opened ? 8.0f : 2.0f);
  }
  co_await engine::WaitForSeconds{2.0f};
  // The services' readiness checks take a few milliseconds of real time. In a window the 2 s have
  // long covered them; should they not have, wait for their answers, a millisecond a frame (and
  // 3 s at most), so the play scene never opens before the services know where they stand.
  // Headless, each frame waits for the checks' workers before it starts (Scheduler::expectResult),
  // so they have answered by now and the scene opens on the same frame in every run.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!Services::startupChecksAnswered() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    co_await engine::NextFrame{};  // answers posted to the main thread arrive at a frame's start
  }
  if (opened) {
    LoadScene();
  } else {
    engine::Prefs::setInt(Constant::FIRSTOPEN, 1);
    GameManager::Instance()->LoadScene("GamePlay");
  }
}

void Splash::LoadScene() { GameManager::Instance()->LoadScene("GamePlay"); }

}  // namespace game
