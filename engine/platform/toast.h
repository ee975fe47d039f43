// A short message over the game for about two seconds of real time (the UI draws it).
#pragma once
#include <string>

namespace engine {

class Toast {
 public:
  static constexpr double kSeconds = 2.0;  // how long a message stays

  // Shows `text` from real time `now` (seconds), replacing any message shown.
  void show(const std::string& text, double now);
  // Clears the message once its time is up; call once a frame.
  void update(double now);
  const std::string& text() const { return text_; }  // empty when nothing is shown

 private:
  std::string text_;
  double until_ = 0;
};

}  // namespace engine
