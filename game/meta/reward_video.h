// The meta game's one way to ask for a rewarded video. Every request of the menu and the island
// panel goes through here, so the video service behind it can change without touching them.
//
// show(done, position): `done` runs only once a video has been watched to its reward; when no
// video can be shown the player sees "No internet connection!" and `done` never runs.
// ready(): whether a video could be shown right now (the island panel asks first and stays quiet
// when none is ready).
#pragma once
#include <functional>
#include <string>

namespace game::RewardVideo {

bool ready();
void show(std::function<void()> done, const std::string& position);

}  // namespace game::RewardVideo
