#include "engine/render/device_frame.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A filled rounded rectangle, one scanline at a time. `top` and `bottom` say which corners round.
void roundedRect(RenderDevice& r, SDL_Rect box, int radius, bool top, bool bottom, Color c) {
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
    int w = box.w - 2 * inset;
    if (w > 0) r.fillRect({float(box.x + inset), float(box.y + y), float(w), 1}, c);
  }
}

SDL_Rect toFrame(IntRect rect, int frameHeight) {
  return {rect.x, frameHeight - rect.y - rect.h, rect.w, rect.h};
}

}  // namespace

void drawDeviceFeatures(RenderDevice& r, const DeviceProfile& device, int frameHeight) {
  if (!r.sdl()) return;
  auto rgba = [](int cr, int cg, int cb, int ca) { return Color{cr / 255.0f, cg / 255.0f, cb / 255.0f, ca / 255.0f}; };
  if (device.notch.w > 0 && device.notch.h > 0) {
    // The cut-out hangs from the top edge, round at the bottom, with the lens in it.
    SDL_Rect n = toFrame(device.notch, frameHeight);
    roundedRect(r, n, n.h / 2, false, true, rgba(12, 10, 18, 255));
    int lens = n.h / 3;
    roundedRect(r, {n.x + n.w / 2 - lens / 2, n.y + n.h / 2 - lens / 2, lens, lens}, lens / 2, true, true, rgba(40, 44, 70, 255));
  }
  if (device.gestureBar.w > 0 && device.gestureBar.h > 0) {
    // A light pill on a faint dark halo reads over any picture.
    SDL_Rect g = toFrame(device.gestureBar, frameHeight);
    roundedRect(r, {g.x - 4, g.y - 4, g.w + 8, g.h + 8}, (g.h + 8) / 2, true, true, rgba(43, 35, 64, 90));
    roundedRect(r, g, g.h / 2, true, true, rgba(255, 255, 255, 230));
  }
}

}  // namespace engine
