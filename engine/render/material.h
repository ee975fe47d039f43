// Named float parameters of how a picture is drawn (its material). Effects set them by name, the
// drawing step of a sprite or an interface image reads them. Today's parameters:
//   "_Width"           the width of the light sweep, as a fraction of the picture (default 0.2)
//   "_TimeController"  where the sweep is, 0 (not yet on the picture) to 1 (past it); a material
//                      without it draws no sweep
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Material {
 public:
  static constexpr const char* kWidth = "_Width";
  static constexpr const char* kTimeController = "_TimeController";

  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name, float fallback = 0) const;
  bool hasFloat(const std::string& name) const;
  // Forgets every parameter: the picture draws plain again.
  void clear() { floats_.clear(); }

 private:
  std::vector<std::pair<std::string, float>> floats_;  // a handful at most: a list beats a map
};

}  // namespace engine
