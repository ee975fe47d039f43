// Draws what the device profile's phone puts over the picture (its notch, its gesture bar) onto a
// finished frame, so a window or a screenshot of the notch profile looks like that phone.
#pragma once
#include <SDL.h>

#include "engine/core/device_profile.h"
#include "engine/render/render_device.h"

namespace engine {

// `frameHeight` is the frame's height in pixels (profile rects have their origin at the bottom).
void drawDeviceFeatures(RenderDevice& r, const DeviceProfile& device, int frameHeight);

}  // namespace engine
