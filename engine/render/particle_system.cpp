/*
 * Simulates and draws short-lived particles. Enabling registers the system with the world's
 * ParticleSystemManager, whose update calls simulate; draw turns the particles into one triangle
 * batch. play and stop only set state: emission happens inside simulate, which ages the old
 * particles, then emits, then reports the end. A new particle is therefore first aged on the next
 * call. The manager sets and clears manager_, and both disabling and destruction unregister
 * through it.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/object/world.h"
#include "engine/core/random.h"
#include "engine/object/game_object.h"
#include "engine/render/particle_system_manager.h"

namespace engine {

namespace {

constexpr int kMaxParticles = 5000;  // a runaway rate must not eat the frame
constexpr int kDotSides = 12;

float pick(Vec2 range) { return Random::range(std::min(range.x, range.y), std::max(range.x, range.y)); }

}  // namespace

ParticleSystem::~ParticleSystem() {
  if (manager_) manager_->remove(this);
}

void ParticleSystem::onEnable() {
  if (auto* particles = world().service<ParticleSystemManager>()) particles->add(this);
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  if (manager_) manager_->remove(this);
}

void ParticleSystem::play() {
  if (playing_) return;
  playing_ = true;
  // The first burst waits for the next simulate, so play followed by stop before then emits
  // nothing.
  burstDue_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  stopReported_ = false;
}

void ParticleSystem::stop() {
  playing_ = false;
  burstDue_ = false;
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int n) {
  // Caps the request to the room left: with 4990 alive, 50 becomes 10. The surplus is dropped, not
  // owed.
  n = std::min(n, kMaxParticles - static_cast<int>(particles_.size()));
  if (n <= 0) return;
  Vec2 origin = transform().position().xy();
  float up = (transform().rotation() + 90.0f) * kDeg2Rad;
  for (int i = 0; i < n; ++i) {
    Particle p;
    // draw divides age by life, so life must stay above zero.
    p.life = std::max(1e-3f, pick(lifetime));
    float a = up + Random::range(-0.5f, 0.5f) * spreadAngle * kDeg2Rad;
    float v = pick(speed);
    p.vel = {std::cos(a) * v, std::sin(a) * v};
    // The square root spreads points evenly over the disc: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area.
    float r = shapeRadius * std::sqrt(Random::value());
    float t = Random::range(0.0f, 2 * kPi);
    p.pos = origin + Vec2{std::cos(t) * r, std::sin(t) * r};
    p.size = std::max(0.0f, pick(startSize));
    p.age = 0;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (!(dt > 0)) dt = 0;
  // Age and move the living, then let the dead go.
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel.y -= gravity * dt;
    p.pos += p.vel * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());

  if (playing_) {
    if (burstDue_) {
      burstDue_ = false;
      emit(burstCount);
    }
    float remaining = dt;
    while (playing_) {
      // A frame may cross a cycle's end: with duration 1, cycleTime_ 0.9 and dt 0.25, 0.1 s is
      // spent here and a looping system carries 0.15 s into the next cycle.
      float step = std::min(remaining, std::max(0.0f, duration - cycleTime_));
      // At rate 10 and frames of 0.016 s, 0.16 is owed per frame; the seventh reaches 1.12, emits
      // one and keeps 0.12.
      emitCarry_ += std::max(0.0f, rate) * step;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      emit(n);
      cycleTime_ += step;
      remaining -= step;
      if (cycleTime_ + 1e-6f < duration) break;  // the cycle goes on next frame
      if (!loop) {
        playing_ = false;
        break;
      }
      cycleTime_ = 0;
      emit(burstCount);
      if (duration <= 1e-3f || remaining <= 0) break;  // a degenerate cycle repeats at most once a frame
    }
  }

  // Also catches a stop() or clear() made between calls. The flag is set before the callback runs,
  // so a play() inside the callback can rearm it.
  if (!playing_ && particles_.empty() && !stopReported_) {
    stopReported_ = true;
    auto cb = onStopped;  // the callback may replace itself
    if (cb) cb();
  }
}

void ParticleSystem::draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  verts_.clear();
  indices_.clear();
  SDL_Texture* tex = nullptr;
  Vec2 uv[4];
  float aspect = 1;
  if (sprite_) {
    tex = sprite_->texture()->sdlTexture();
    if (!tex) return;
    sprite_->uvCorners(uv);
    aspect = static_cast<float>(sprite_->rect().h) / static_cast<float>(std::max(1, sprite_->rect().w));
  }
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    Color c = Color::lerp(startColor, endColor, t);
    if (c.a <= 0) continue;
    float size = p.size * lerpf(1.0f, endSizeFactor, t) * ctx.pixelsPerUnit;
    if (size <= 0.05f) continue;
    SDL_Color sc{c.r8(), c.g8(), c.b8(), c.a8()};
    Vec2 f = ctx.worldToFrame.apply(p.pos);
    int base = static_cast<int>(verts_.size());
    if (tex) {
      float hw = size * 0.5f, hh = size * aspect * 0.5f;
      Vec2 q[4] = {{f.x - hw, f.y - hh}, {f.x + hw, f.y - hh}, {f.x + hw, f.y + hh}, {f.x - hw, f.y + hh}};
      for (int i = 0; i < 4; ++i) verts_.push_back(SDL_Vertex{{q[i].x, q[i].y}, sc, {uv[i].x, uv[i].y}});
      for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    } else {
      float r = size * 0.5f;
      verts_.push_back(SDL_Vertex{{f.x, f.y}, sc, {0, 0}});
      for (int i = 0; i < kDotSides; ++i) {
        float a = 2 * kPi * i / kDotSides;
        verts_.push_back(SDL_Vertex{{f.x + r * std::cos(a), f.y + r * std::sin(a)}, sc, {0, 0}});
      }
      for (int i = 0; i < kDotSides; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        // The modulo closes the fan: side 11 joins the last rim vertex back to the first.
        indices_.push_back(base + 1 + (i + 1) % kDotSides);
      }
    }
  }
  ctx.device.drawTriangles(tex, verts_, indices_);
}

}  // namespace engine
