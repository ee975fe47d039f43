#include "engine/render/device_frame.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A filled rounded rectangle, one scanline at a time. `top` and `bottom` say which corners round.
void roundedRect(SDL_Renderer* r, SDL_Rect box, int radius, bool top, bool bottom) {
  radius = std::min({radius, box.w / 2, box.h / 2});
  for (int y = 0; y < box.h; ++y) {
    int inset = 0;
    int fromTop = y, fromBottom = box.h - 1 - y;
    int d = -1;
    if (top && fromTop < radius) d = radius - fromTop;
    else if (bottom && fromBottom < radius) d = radius - fromBottom;
    if (d > 0) {
      float dy = static_cast<float>(d) - 0.5f;
      inset = radius - static_cast<int>(std::sqrt(std::max(0.0f, radius * radius - dy * dy)));
    }
    SDL_RenderDrawLine(r, box.x + inset, box.y + y, box.x + box.w - 1 - inset, box.y + y);
  }
}

SDL_Rect toFrame(IntRect rect, int frameHeight) {
  return {rect.x, frameHeight - rect.y - rect.h, rect.w, rect.h};
}

}  // namespace

void drawDeviceFeatures(SDL_Renderer* r, const DeviceProfile& device, int frameHeight) {
  if (!r) return;
  SDL_BlendMode old;
  SDL_GetRenderDrawBlendMode(r, &old);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  if (device.notch.w > 0 && device.notch.h > 0) {
    // The cut-out hangs from the top edge, round at the bottom, with the lens in it.
    SDL_Rect n = toFrame(device.notch, frameHeight);
    SDL_SetRenderDrawColor(r, 12, 10, 18, 255);
    roundedRect(r, n, n.h / 2, false, true);
    int lens = n.h / 3;
    SDL_SetRenderDrawColor(r, 40, 44, 70, 255);
    roundedRect(r, {n.x + n.w / 2 - lens / 2, n.y + n.h / 2 - lens / 2, lens, lens}, lens / 2, true, true);
  }
  if (device.gestureBar.w > 0 && device.gestureBar.h > 0) {
    // A light pill on a faint dark halo reads over any picture.
    SDL_Rect g = toFrame(device.gestureBar, frameHeight);
    SDL_SetRenderDrawColor(r, 43, 35, 64, 90);
    roundedRect(r, {g.x - 4, g.y - 4, g.w + 8, g.h + 8}, (g.h + 8) / 2, true, true);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 230);
    roundedRect(r, g, g.h / 2, true, true);
  }
  SDL_SetRenderDrawBlendMode(r, old);
}

}  // namespace engine
