// The covered frames' warm work is paced by what its pieces cost lately.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/render/warm_pacer.h"

namespace {

using engine::WarmPacer;
using Clock = WarmPacer::Clock;

struct Dear {};
struct Cheap {};

class WarmPacerTest : public ::testing::Test {
 protected:
  void SetUp() override { WarmPacer::reset(); }
  void TearDown() override { WarmPacer::reset(); }
};

TEST_F(WarmPacerTest, ADearPieceWaitsForAFrameOfItsOwnOnceAFrameHasWorked) {
  WarmPacer::learn(typeid(Dear), 0.1);
  WarmPacer::learn(typeid(Dear), 50);  // one dear piece among cheap ones
  WarmPacer::learn(typeid(Dear), 0.2);
  WarmPacer::learn(typeid(Cheap), 0.01);
  EXPECT_DOUBLE_EQ(WarmPacer::expectedMs(typeid(Dear)), 50);
  const auto until = Clock::now() + std::chrono::milliseconds(20);
  struct Case {
    std::type_index kind;
    bool worked, begins;
  };
  const Case cases[] = {
      {typeid(Dear), true, false},   // 50 ms do not fit in the 20 left after other work
      {typeid(Dear), false, true},   // the frame's first piece is begun whatever it costs
      {typeid(Cheap), true, true},   // fits
      {typeid(int), true, true},     // a kind never seen costs nothing yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind.name());
    WarmPacer::Piece piece(c.kind, until, c.worked);
    EXPECT_EQ(piece.begin(), c.begins);
  }
  // Past the deadline nothing more is begun in a frame that worked.
  WarmPacer::Piece late(typeid(Cheap), Clock::now() - std::chrono::milliseconds(1), true);
  EXPECT_FALSE(late.begin());
}

TEST_F(WarmPacerTest, TheDearPieceIsForgottenAfterAFewCheapOnes) {
  WarmPacer::learn(typeid(Dear), 50);
  for (int i = 0; i < 8; ++i) WarmPacer::learn(typeid(Dear), 0.5);
  EXPECT_DOUBLE_EQ(WarmPacer::expectedMs(typeid(Dear)), 0.5);
}

}  // namespace
