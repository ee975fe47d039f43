// An animator controller: bool parameters and layers of states (each playing a clip) with the
// transitions between them. A content asset (a JSON file, see engine/animation/FORMAT.md), loaded
// by path through Assets and shared, read-only, by every Animator that uses it.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_loader.h"

namespace engine {

struct AnimatorState {
  std::string name;
  AnimationClip clip;
};

struct AnimatorTransition {
  int from = -1;                            // state index; -1: from any state other than `to`
  int to = 0;                               // state index
  std::vector<std::pair<int, bool>> when;   // parameter index and the value it must have
  std::optional<float> exitTime;            // normalized time of `from` the clip must have reached
};

struct AnimatorLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // checked in file order; the first that holds wins
  int findState(const std::string& name) const;  // -1 when absent
};

class AnimatorController {
 public:
  // Builds a controller from a parsed document; nullptr with err ("file: place: problem") when the
  // document is not a valid controller. `file` only names the source in messages.
  static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& doc, const std::string& file, std::string& err);
  // Reads and builds a controller file; nullptr with err naming the file (and line) on failure.
  static std::shared_ptr<AnimatorController> loadFile(const std::string& fullPath, std::string& err);

  const std::string& name() const { return name_; }  // source file, for log lines
  const std::vector<std::pair<std::string, bool>>& parameters() const { return parameters_; }  // name, default
  int findParameter(const std::string& name) const;  // -1 when absent
  const std::vector<AnimatorLayer>& layers() const { return layers_; }

 private:
  std::string name_;
  std::vector<std::pair<std::string, bool>> parameters_;
  std::vector<AnimatorLayer> layers_;
};

PI_DECLARE_ASSET(AnimatorController)

template <> struct AssetLoader<AnimatorController> {
  static std::shared_ptr<AnimatorController> load(const std::string& fullPath, const nlohmann::json&, std::string& err) {
    return AnimatorController::loadFile(fullPath, err);
  }
};

}  // namespace engine
