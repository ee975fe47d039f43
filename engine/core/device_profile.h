// A phone screen: its size in pixels and its safe area (the part free of notches and bars).
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct DeviceProfile {
  std::string name = "phone";
  int width = 1080, height = 1920;
  IntRect safeArea{0, 0, 1080, 1920};  // in pixels, origin at the bottom-left as the platform reports it
  float dpi = 420;
  // What the phone itself draws over the picture, in the same pixels (empty: none). Frames show
  // them, in the window and in screenshots, so the interface can be seen to keep clear of them.
  IntRect notch{};       // the camera cut-out at the top edge
  IntRect gestureBar{};  // the home pill at the bottom edge

  static DeviceProfile byName(const std::string& name);  // falls back to "phone"
  static bool exists(const std::string& name);
  static std::vector<std::string> names();
};

}  // namespace engine
