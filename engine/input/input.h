#pragma once
namespace engine {
class Renderer;
class InputSystem {
 public:
  explicit InputSystem(Renderer& r) : renderer_(r) {}
  void beginFrame();
  bool quitRequested() const { return quit_; }
 private:
  Renderer& renderer_;
  bool quit_ = false;
};
}  // namespace engine
