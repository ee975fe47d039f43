/*
 * Turns a component's settings into calls on its world's AudioSystem and remembers the ids it gets
 * back: voice_ for the main sound, with 0 for none, and oneShots_ for overlaid sounds. The
 * AudioSystem is looked up on each call and may be null; playback calls then do nothing and
 * queries report silence. An id may outlive its sound, because the AudioSystem ignores ids it does
 * not know.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {

AudioSystem* AudioSource::audio() const {
  World* world = gameObject() ? gameObject()->world() : nullptr;
  return world ? world->service<AudioSystem>() : nullptr;
}

AudioSource::~AudioSource() {
  // A source destroyed without its lifecycle (engine shutdown, failed load) still leaves no sound behind.
  if (voice_ || !oneShots_.empty()) stop();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  if (voice_) {
    if (auto* a = audio()) a->stop(voice_);
    voice_ = 0;
  }
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) {
  v = std::isnan(v) ? 0.0f : clamp01(v);
  if (v == volume_) return;
  volume_ = v;
  if (auto* a = audio()) a->setGain(voice_, gain());
}

void AudioSource::setMute(bool m) {
  if (m == mute_) return;
  mute_ = m;
  if (auto* a = audio()) {
    a->setGain(voice_, gain());
    for (VoiceId v : oneShots_) a->setGain(v, m ? 0.0f : volume_);
  }
}

bool AudioSource::canPlay() const {
  if (!isActiveAndEnabled()) {
    log::warn("audio: cannot play a disabled or inactive source on '{}'", gameObject() ? gameObject()->name() : "?");
    return false;
  }
  return audio() != nullptr;
}

void AudioSource::play() {
  if (!canPlay()) return;
  AudioSystem& a = *audio();
  // The old voice has to stop before voice_ is overwritten: with its id lost, a looping sound
  // could no longer be stopped from here.
  if (voice_) a.stop(voice_);
  voice_ = clip_ ? a.play(clip_, gain(), loop_) : 0;
}

void AudioSource::pause() {
  if (auto* a = audio()) a->pause(voice_);
}

void AudioSource::unPause() {
  if (auto* a = audio()) a->resume(voice_);
}

void AudioSource::stop() {
  if (auto* a = audio()) {
    a->stop(voice_);
    for (VoiceId v : oneShots_) a->stop(v);
  }
  voice_ = 0;
  oneShots_.clear();
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !canPlay()) return;
  AudioSystem& a = *audio();
  // Drops the ids of ended one-shots so the list does not grow with each shot. isPlaying() is
  // false for a paused voice too, hence the second test.
  std::erase_if(oneShots_, [&](VoiceId v) { return !a.isPlaying(v) && !a.isPaused(v); });
  // The scale may exceed 1, as the AudioSystem clamps the product: volume 0.5 with scale 3 gives
  // 1.5 and plays at 1.
  float g = mute_ ? 0.0f : volume_ * (std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale));
  if (VoiceId v = a.play(std::move(clip), g, false)) oneShots_.push_back(v);
}

bool AudioSource::isPlaying() const {
  auto* a = audio();
  return a && a->isPlaying(voice_);
}

bool AudioSource::isPaused() const {
  auto* a = audio();
  return a && a->isPaused(voice_);
}

float AudioSource::time() const {
  auto* a = audio();
  return a ? a->time(voice_) : 0.0f;
}

float AudioSource::outputVolume() const {
  auto* a = audio();
  // The AudioSystem still reports a gain for an ended voice it has not yet swept, so the state is
  // tested first.
  return a && (a->isPlaying(voice_) || a->isPaused(voice_)) ? a->outputVolume(voice_) : 0.0f;
}

void AudioSource::onEnable() {
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
