// Vibration: SDL haptic rumble when a device exists, else a log line. Every call is counted.
#pragma once
#include <SDL_haptic.h>

#include <memory>

namespace engine {

class Haptics {
 public:
  // hardware false (headless runs): never touch a device, only log and count.
  explicit Haptics(bool hardware) : hardware_(hardware) {}
  ~Haptics();  // closes the device and SDL's haptic subsystem if they were opened
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  // Rumbles for `milliseconds` (negative counts as 0). Never fails: without a device it logs
  // "vibrate N ms". The first call opens SDL's haptic subsystem.
  void vibrate(int milliseconds);
  int count() const { return count_; }  // calls to vibrate so far

 private:
  bool open();  // true when a rumble device is ready; tried once

  struct CloseHaptic {
    void operator()(SDL_Haptic* h) const { SDL_HapticClose(h); }
  };
  bool hardware_;
  bool tried_ = false;
  bool subsystemUp_ = false;
  std::unique_ptr<SDL_Haptic, CloseHaptic> device_;
  int count_ = 0;
};

}  // namespace engine
