// The SDL renderer every texture of the game is created on: the live Renderer's drawing renderer.
//
// SDL textures belong to one SDL_Renderer and die with it. Holders of textures keep the
// generation they were created in; a different generation means the renderer they were made on
// is gone (or replaced) and the handle must be neither used nor destroyed.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class RenderContext {
 public:
  static SDL_Renderer* renderer() { return renderer_; }  // null while no Renderer exists
  static std::uint64_t generation() { return generation_; }

  // A number that changes whenever the pixels of an SDL texture change (made, uploaded to, drawn
  // into), never given twice: two draws of the same texture with the same stamp show the same
  // pixels. Whoever changes a texture's pixels calls touchTexture; forgetTexture when it goes.
  static std::uint64_t textureStamp(SDL_Texture* t) {
    auto it = stamps_.find(t);
    return it == stamps_.end() ? 0 : it->second;
  }
  static void touchTexture(SDL_Texture* t) { if (t) stamps_[t] = ++lastStamp_; }
  // Destroys an SDL texture of the live renderer. While a frame's draws are held for replay
  // (holdTextures), the texture goes only when they have been drawn.
  static void destroyTexture(SDL_Texture* t) {
    if (!t) return;
    stamps_.erase(t);
    if (holding_) held_.push_back(t);
    else SDL_DestroyTexture(t);
  }
  static void holdTextures(bool on) {
    holding_ = on;
    if (on) return;
    for (SDL_Texture* t : held_) SDL_DestroyTexture(t);
    held_.clear();
  }

 private:
  friend class Renderer;
  static void bind(SDL_Renderer* r) { renderer_ = r; ++generation_; }
  static inline SDL_Renderer* renderer_ = nullptr;
  static inline std::uint64_t generation_ = 1;
  static inline std::unordered_map<SDL_Texture*, std::uint64_t> stamps_;
  static inline std::uint64_t lastStamp_ = 0;
  static inline bool holding_ = false;
  static inline std::vector<SDL_Texture*> held_;
};

}  // namespace engine
