// Where a sound is in its clip, measured on a clock in seconds: started, paused, resumed.
// Both audio backends keep one per voice, so the silent one reports the same times the mixer would.
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

class PlaybackClock {
 public:
  void start(double now) { startedAt_ = now; pausedAt_ = -1; }
  void pause(double now) { if (pausedAt_ < 0) pausedAt_ = now; }
  // Shifts the start by the time spent paused, so the position carries on where it stopped.
  void resume(double now) {
    if (pausedAt_ < 0) return;
    startedAt_ += now - pausedAt_;
    pausedAt_ = -1;
  }
  bool paused() const { return pausedAt_ >= 0; }
  double elapsed(double now) const { return std::max(0.0, (paused() ? pausedAt_ : now) - startedAt_); }

  // Seconds into a clip of `length` seconds: wraps when looping, holds at the end otherwise.
  double position(double now, double length, bool loop) const {
    double e = elapsed(now);
    if (length <= 0) return 0;
    return loop ? std::fmod(e, length) : std::min(e, length);
  }
  // A non-looping clip has played to its end.
  bool reachedEnd(double now, double length, bool loop) const { return !loop && elapsed(now) >= length; }

 private:
  double startedAt_ = 0;
  double pausedAt_ = -1;  // clock time of the pause; negative while running
};

}  // namespace engine
