// Owning handles for SDL objects: each frees its object with the matching SDL call.
#pragma once
#include <SDL.h>

#include <memory>

namespace engine {

struct SdlSurfaceDeleter { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
struct SdlRendererDeleter { void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); } };
struct SdlWindowDeleter { void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); } };
struct SdlTextureDeleter { void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); } };

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

}  // namespace engine
