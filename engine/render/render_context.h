// The SDL renderer every texture of the game is created on: the live Renderer's drawing renderer.
//
// SDL textures belong to one SDL_Renderer and die with it. Holders of textures keep the
// generation they were created in; a different generation means the renderer they were made on
// is gone (or replaced) and the handle must be neither used nor destroyed.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace engine {

class RenderContext {
 public:
  static SDL_Renderer* renderer() { return renderer_; }  // null while no Renderer exists
  static std::uint64_t generation() { return generation_; }

 private:
  friend class Renderer;
  static void bind(SDL_Renderer* r) { renderer_ = r; ++generation_; }
  static inline SDL_Renderer* renderer_ = nullptr;
  static inline std::uint64_t generation_ = 1;
};

}  // namespace engine
