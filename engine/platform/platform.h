#pragma once
namespace engine {
struct EngineConfig;
class Platform {
 public:
  explicit Platform(const EngineConfig& cfg);
  void update();
};
}  // namespace engine
