#include "engine/core/device_profile.h"

namespace engine {

namespace {
const std::vector<DeviceProfile>& all() {
  static const std::vector<DeviceProfile> v = {
      {"phone", 1080, 1920, {0, 0, 1080, 1920}, 420},
      // A taller phone with a notch at the top and a gesture bar at the bottom.
      {"notch", 1080, 2400, {0, 63, 1080, 2400 - 63 - 132}, 440, {380, 2400 - 96, 320, 96}, {360, 24, 360, 15}},
      {"tablet", 1536, 2048, {0, 0, 1536, 2048}, 264},
      {"small", 720, 1280, {0, 0, 720, 1280}, 320},
  };
  return v;
}
}  // namespace

DeviceProfile DeviceProfile::byName(const std::string& name) {
  for (auto& d : all()) if (d.name == name) return d;
  return all().front();
}

bool DeviceProfile::exists(const std::string& name) {
  for (auto& d : all()) if (d.name == name) return true;
  return false;
}

std::vector<std::string> DeviceProfile::names() {
  std::vector<std::string> n;
  for (auto& d : all()) n.push_back(d.name);
  return n;
}

}  // namespace engine
