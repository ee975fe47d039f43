// The game's test binary: every component type (engine and game) is registered once, before the
// first test, as the game itself does at start-up.
#include <gtest/gtest.h>

#include "game/game_components.h"

namespace {

class GameTypes : public ::testing::Environment {
 public:
  void SetUp() override { game::registerAllComponents(); }
};

const ::testing::Environment* const kGameTypes = ::testing::AddGlobalTestEnvironment(new GameTypes);

}  // namespace
