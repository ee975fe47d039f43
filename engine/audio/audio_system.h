#pragma once
namespace engine {
class ComponentRegistry;
class AudioSystem {
 public:
  explicit AudioSystem(bool silent) : silent_(silent) {}
 private:
  bool silent_;
};
void registerAudioComponents(ComponentRegistry& reg);
}  // namespace engine
