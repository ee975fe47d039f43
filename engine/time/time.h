// Game time (scaled by timeScale) and real time, seen by every component.
// Headless runs advance a virtual clock by a fixed 1/50 s a frame; windowed runs use the wall clock.
#pragma once
#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0, realTime = 0;
  float deltaTime = 0, realDelta = 0, timeScale = 1, fixedDelta = 0.02f;
  std::int64_t frame = 0;
  int targetFrameRate = 50;
};

class Time {
 public:
  static double time() { return s.time; }                 // game seconds since start
  static float deltaTime() { return s.deltaTime; }        // game seconds of this frame
  static double unscaledTime() { return s.realTime; }     // real seconds since start
  static float unscaledDeltaTime() { return s.realDelta; }
  static double realtimeSinceStartup() { return s.realTime; }
  static float timeScale() { return s.timeScale; }
  static void setTimeScale(float v) { s.timeScale = v < 0 ? 0 : v; }
  static float fixedDeltaTime() { return s.fixedDelta; }
  static std::int64_t frameCount() { return s.frame; }
  static int targetFrameRate() { return s.targetFrameRate; }
  static void setTargetFrameRate(int fps) { s.targetFrameRate = fps > 0 ? fps : 50; }

  static TimeState& state() { return s; }
  static void reset() { s = TimeState{}; }

 private:
  static inline TimeState s{};
};

}  // namespace engine
