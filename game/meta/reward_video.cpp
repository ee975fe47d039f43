#include "game/meta/reward_video.h"

#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/core/constant.h"

namespace game::RewardVideo {

// No video service is wired into this build yet: nothing is ever ready, and a request tells the
// player so, exactly as the service does when it has no video.
bool ready() { return false; }

void show(std::function<void()> done, const std::string& position) {
  engine::log::info("rewarded video asked at {}: none available", position);
  engine::Engine::get().platform().showToast(Constant::NOTI_NO_INTERNET);
}

}  // namespace game::RewardVideo
