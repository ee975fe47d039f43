// Every shipped Draw level is won by a steady stroke along the straight polyline through its
// checkpoints, in order. The art draws that path (dots, sparks, stubs, pillars), so a checkpoint
// moved away from its picture, or a wall moved into the path, shows up here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/core/constant.h"
#include "game/levels/draw_line.h"
#include "game/levels/level_manager.h"
#include "game/levels/wrong_move.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;
namespace fs = std::filesystem;

namespace {

struct DrawLevel {
  std::string folder;  // "Levels" or "LevelsChapterHuman"
  int number;
  Chapter chapter;
};

std::vector<DrawLevel> shippedDrawLevels() {
  std::vector<DrawLevel> out;
  const fs::path content = PI_SOURCE_CONTENT_DIR;
  for (auto [folder, chapter] : {std::pair{"Levels", Chapter::Max}, std::pair{"LevelsChapterHuman", Chapter::Human}}) {
    for (int n = 1; n < 200; ++n) {
      std::ifstream in(content / folder / ("Level" + std::to_string(n) + ".json"));
      if (!in) continue;
      auto doc = nlohmann::json::parse(in, nullptr, false);
      if (doc.is_discarded()) continue;
      for (auto& c : doc["objects"][0].value("components", nlohmann::json::array()))
        if (c.value("type", "") == "LevelManager" && c.value("mode", "") == "Draw") out.push_back({folder, n, chapter});
    }
  }
  return out;
}

class DrawLevelsTest : public GameTest {
 protected:
  // Boots into the level, past its first-time help (the level-2 overlay would hold the pen).
  void bootInto(const DrawLevel& l) {
    prefs().setInt(Constant::FIRSTTUT_LV2, 0);
    if (l.chapter == Chapter::Max) prefs().setInt(Constant::CURRENTLEVEL, l.number);
    else prefs().setInt(Constant::CURRENTLEVEL_CHAPTER + chapterName(l.chapter), l.number);
    ASSERT_TRUE(world().loadScene("Boot"));
    GameManager::Instance()->currentChapter = l.chapter;
    for (int i = 0; i < 300 && !world().findObjectOfType<GamePlayManager>(); ++i) frames(1);
    frames(10);
    ASSERT_NE(world().findObjectOfType<GamePlayManager>(), nullptr);
    ASSERT_EQ(gpm()->gameMode, GameMode::Draw);
  }
  void moveTo(engine::Vec2 w) {
    eng->input().injectMove(engine::Camera::main()->worldToScreen({w.x, w.y, 0}));
    frames(1);
  }
};

}  // namespace

TEST_F(DrawLevelsTest, ASteadyStrokeThroughTheCheckpointsInOrderWinsEveryDrawLevel) {
  const auto levels = shippedDrawLevels();
  ASSERT_GE(levels.size(), 10u) << "the shipped Draw levels were not found";
  for (const DrawLevel& l : levels) {
    SCOPED_TRACE(l.folder + "/Level" + std::to_string(l.number));
    restart();
    bootInto(l);
    if (HasFatalFailure()) return;
    LevelManager* lm = gpm()->levelManager.get();
    ASSERT_NE(lm, nullptr);
    std::vector<engine::Vec2> points;
    for (auto& m : lm->listHint) points.push_back(m->transform().position().xy());
    ASSERT_GE(points.size(), 3u);

    eng->input().injectPress(engine::Camera::main()->worldToScreen({points[0].x, points[0].y, 0}));
    frames(1);
    const float step = 0.08f;  // world units a frame: a calm, even finger
    for (size_t i = 1; i < points.size(); ++i) {
      engine::Vec2 a = points[i - 1], b = points[i];
      int n = std::max(1, static_cast<int>(std::ceil(engine::Vec2::distance(a, b) / step)));
      for (int k = 1; k <= n; ++k) moveTo(engine::Vec2::lerp(a, b, static_cast<float>(k) / n));
    }
    for (int k = 0; k < 6; ++k) moveTo(points.back());  // the smoothed tip catches up with the finger
    eng->input().injectRelease();
    frames(1);
    EXPECT_NE(gpm()->gameState, GameState::Playing)
        << "touched " << lm->presentcount << " of " << lm->totalpoint << " checkpoints"
        << (lm->collisionWall ? ", and a wall" : "");
    EXPECT_EQ(WrongMove::Instance()->answered, 0);
  }
}

// A long stroke, drawn back over itself again and again through the checkpoints (a thousand
// points): the checkpoints its first pass met stay passed, so it still wins; the same stroke that
// ends on a wall, touched by its newest segment only, fails.
TEST_F(DrawLevelsTest, ALongStrokeOverItselfKeepsItsCheckpointsAndStillFailsOnAWall) {
  const auto levels = shippedDrawLevels();
  ASSERT_FALSE(levels.empty());
  for (bool endOnWall : {false, true}) {
    SCOPED_TRACE(endOnWall ? "ends on a wall" : "ends inside");
    restart();
    bootInto(levels.front());
    if (HasFatalFailure()) return;
    LevelManager* lm = gpm()->levelManager.get();
    ASSERT_NE(lm, nullptr);
    std::vector<engine::Vec2> points;
    for (auto& m : lm->listHint) points.push_back(m->transform().position().xy());
    ASSERT_GE(points.size(), 2u);
    ASSERT_FALSE(lm->listWall.empty());

    eng->input().injectPress(engine::Camera::main()->worldToScreen({points[0].x, points[0].y, 0}));
    frames(1);
    auto strokeTo = [&](engine::Vec2 a, engine::Vec2 b) {
      int n = std::max(1, static_cast<int>(std::ceil(engine::Vec2::distance(a, b) / 0.08f)));
      for (int k = 1; k <= n; ++k) moveTo(engine::Vec2::lerp(a, b, static_cast<float>(k) / n));
    };
    // To and fro along the checkpoints until the line is long.
    bool forward = true;
    while (DrawLine::Instance()->fingerPositions.size() < 1000) {
      for (size_t i = 1; i < points.size(); ++i) {
        size_t from = forward ? i - 1 : points.size() - i, to = forward ? i : points.size() - i - 1;
        strokeTo(points[from], points[to]);
      }
      forward = !forward;
    }
    engine::Vec2 end = forward ? points.front() : points.back();
    if (endOnWall) {
      // Straight across to the nearest wall, by the shortest way from where the stroke is.
      engine::Vec2 best = end;
      float bestDistance = 1e9f;
      for (auto& wall : lm->listWall) {
        engine::Vec2 w = wall->transform().position().xy();
        bool vertical = std::fabs(w.x) > std::fabs(w.y);  // left and right walls stand beside the field
        engine::Vec2 onWall = vertical ? engine::Vec2{w.x, end.y} : engine::Vec2{end.x, w.y};
        float d = engine::Vec2::distance(end, onWall);
        if (d < bestDistance) bestDistance = d, best = onWall;
      }
      strokeTo(end, best);
      end = best;
    }
    for (int k = 0; k < 6; ++k) moveTo(end);
    EXPECT_GE(DrawLine::Instance()->fingerPositions.size(), 1000u);
    EXPECT_EQ(lm->presentcount, lm->totalpoint) << "every checkpoint stays passed";
    EXPECT_EQ(lm->collisionWall, endOnWall);
    eng->input().injectRelease();
    frames(1);
    if (endOnWall) {
      EXPECT_EQ(gpm()->gameState, GameState::Playing);
      EXPECT_EQ(WrongMove::Instance()->answered, 1);
    } else {
      EXPECT_NE(gpm()->gameState, GameState::Playing);
      EXPECT_EQ(WrongMove::Instance()->answered, 0);
    }
  }
}
