/*
 * Simulates short-lived puffs and draws each one as its own small mesh. play() opens a cycle with
 * a burst; update() then emits at a steady rate, moves and ages the puffs, drops the expired ones
 * and reports the end, while draw() only reads the result. Emission and the end report have
 * separate flags, so a cycle that has stopped emitting still waits for its last puff.
 */
#include "game/meta/ui_particles.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/object/game_object.h"
#include "engine/render/texture2d.h"
#include "engine/time/time.h"
#include "engine/ui/ui_mesh.h"

namespace game {

void UiParticles::play() {
  playing_ = true;
  report_ = true;
  cycleTime_ = 0;
  carry_ = 0;
  emit(burstCount);
}

void UiParticles::stop() { playing_ = false; }

void UiParticles::onEnable() {
  if (playOnAwake) play();
}

void UiParticles::onDisable() {
  // Switched off mid-cycle: the puffs vanish with it and the cycle starts afresh next time.
  puffs_.clear();
  playing_ = false;
  report_ = false;
}

void UiParticles::emit(int n) {
  constexpr float kDeg = 3.14159265f / 180.0f;
  for (int i = 0; i < n; ++i) {
    // 90 degrees points up: a spread of 60 gives angles from 60 to 120.
    float a = (90.0f + engine::Random::range(-spreadAngle * 0.5f, spreadAngle * 0.5f)) * kDeg;
    // The square root spreads the starting points evenly over the disc; a plain random radius
    // would crowd them at the centre.
    float r = shapeRadius * std::sqrt(engine::Random::value());
    float ra = engine::Random::range(0.0f, 360.0f) * kDeg;
    float v = engine::Random::range(speed.x, speed.y);
    Puff p;
    p.pos = {r * std::cos(ra), r * std::sin(ra)};
    p.vel = {v * std::cos(a), v * std::sin(a)};
    p.age = 0;
    // The lower bound keeps life above zero, because draw() divides by it.
    p.life = std::max(0.05f, engine::Random::range(lifetime.x, lifetime.y));
    p.size = engine::Random::range(startSize.x, startSize.y);
    puffs_.push_back(p);
  }
}

void UiParticles::update() {
  float dt = engine::Time::deltaTime();
  if (playing_) {
    float left = std::max(0.0f, duration - cycleTime_);
    // Only the part of the frame inside the cycle emits: with duration 1, cycleTime_ 0.9 and a
    // frame of 0.3 s, 0.1 s counts.
    float step = std::min(dt, left);
    carry_ += rate * step;
    // The fraction waits for later frames: a carry of 2.5 emits 2 puffs and keeps 0.5, so low
    // rates still emit.
    int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    emit(n);
    cycleTime_ += dt;
    if (cycleTime_ >= duration) playing_ = false;
  }
  for (auto& p : puffs_) {
    p.age += dt;
    p.vel.y -= gravity * dt;
    p.pos = {p.pos.x + p.vel.x * dt, p.pos.y + p.vel.y * dt};
  }
  std::erase_if(puffs_, [](const Puff& p) { return p.age >= p.life; });
  if (report_ && !playing_ && puffs_.empty()) {
    // Cleared before the handler runs, so a play() called from it can arm a new report.
    report_ = false;
    if (onStopped) {
      auto fn = onStopped;  // the handler may replace or clear onStopped, or switch this object off
      fn();
    }
    if (deactivateWhenDone && gameObject()->activeSelf()) gameObject()->setActive(false);
  }
}

void UiParticles::draw(const engine::UiDrawContext& ctx) {
  if (puffs_.empty()) return;
  SDL_Texture* tex = nullptr;
  engine::Rect texRect{0, 0, 1, 1};
  if (sprite) {
    tex = sprite->texture() ? sprite->texture()->sdlTexture() : nullptr;
    if (!tex) return;
    engine::Vec2 uv[4];
    sprite->uvCorners(uv);
    texRect = {uv[0].x, uv[0].y, uv[2].x - uv[0].x, uv[2].y - uv[0].y};
  }
  for (const auto& p : puffs_) {
    float t = p.age / p.life;
    float s = p.size * (1.0f + (endSizeFactor - 1.0f) * t);
    engine::UiMesh mesh;
    engine::Rect r{p.pos.x - s * 0.5f, p.pos.y - s * 0.5f, s, s};
    if (tex) engine::addQuad(mesh, r, {0, 0, 1, 1});
    else engine::addRoundedRect(mesh, r, s * 0.5f);
    submit(ctx, mesh, tex, texRect, engine::Color::lerp(startColor, endColor, t) * color() * ctx.tint);
  }
}

}  // namespace game
