#include "engine/render/render_context.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace engine {

void RenderContext::releasePages(SDL_Texture* t) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // A software texture's pixels are its surface's own memory, handed out by the lock as they are.
  void* px = nullptr;
  int pitch = 0, h = 0;
  if (!t || SDL_QueryTexture(t, nullptr, nullptr, nullptr, &h) != 0 || SDL_LockTexture(t, nullptr, &px, &pitch) != 0) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(px);
  const std::uintptr_t end = begin + static_cast<std::uintptr_t>(pitch) * static_cast<std::uintptr_t>(h);
  const std::uintptr_t from = (begin + page - 1) & ~(page - 1), to = end & ~(page - 1);
  // Only whole pages inside the pixels: they read as zeros afterwards, which nothing reads.
  if (page > 0 && to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  SDL_UnlockTexture(t);
#else
  (void)t;
#endif
}

}  // namespace engine
