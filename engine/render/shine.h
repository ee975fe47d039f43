// The light sweep a material asks for: a soft, slanted band of light, "_Width" wide (a fraction
// of the picture), that crosses the picture from left to right as "_TimeController" goes from 0
// to 1. It is drawn over the picture as a brightened copy of the picture itself, added inside the
// band only, so the light falls on the picture's own pixels and never on its transparent parts.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/render_device.h"

namespace engine::shine {

// One corner of a triangle of the drawn picture: where it lands (frame pixels), where it reads
// the texture (0..1), and where it sits on the picture (0..1, x to the right, y up).
struct Vertex {
  Vec2 frame;
  Vec2 tex;
  Vec2 local;
};

constexpr float kSlant = 0.4f;     // the band leans right by this much of the width over the height
constexpr float kStrength = 0.7f;  // the light added at the band's middle, as a share of the picture

// Whether `m` asks for a sweep that lies on the picture now.
bool active(const Material& m);
// The band's triangles over `triangles` (a triangle list), each corner's colour the light it gets
// (its alpha `alpha`); empty when the band is off the picture.
std::vector<SDL_Vertex> band(const std::vector<Vertex>& triangles, const Material& m, float alpha);
// Draws the band over the picture `tex` just drawn through `triangles`.
void draw(RenderDevice& device, SDL_Texture* tex, const std::vector<Vertex>& triangles, const Material& m, float alpha);

}  // namespace engine::shine
