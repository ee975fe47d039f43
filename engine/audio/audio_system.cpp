/*
 * Keeps the table of voices with their clips and gains, and drives the one backend chosen at
 * construction. play() takes a new id, starts it in the backend and records it here; calls that
 * take an id look it up first and ignore unknown ones. Ended voices stay in the table until they
 * are stopped or a later play() sweeps them, so state queries also ask the backend whether a voice
 * has finished.
 */
#include "engine/audio/audio_system.h"

#include <cmath>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine {

namespace {
float unitVolume(float v) { return std::isnan(v) ? 0.0f : clamp01(v); }
}  // namespace

AudioSystem::AudioSystem(bool silent) {
  if (!silent) {
    std::string err;
    backend_ = MixerAudioBackend::open(err);
    if (!backend_) log::warn("audio: no sound device ({}), playing silently", err);
  }
  // Covers both a requested silent run and a device that failed to open; the other methods rely on
  // backend_ being set.
  if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

AudioSystem::~AudioSystem() {
  stopAll();
  backend_.reset();
}

const AudioSystem::Voice* AudioSystem::live(VoiceId v) const {
  auto it = voices_.find(v);
  if (it == voices_.end() || backend_->finished(v)) return nullptr;
  return &it->second;
}

void AudioSystem::sweepEnded() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (backend_->finished(it->first)) {
      // The backend keeps its own record of an ended voice, which only stop() removes.
      backend_->stop(it->first);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

VoiceId AudioSystem::play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
  if (!clip) return 0;
  sweepEnded();  // frees the clips and channels of sounds that have ended since
  VoiceId id = nextId_++;
  // 0 means "no voice" to callers, so the counter skips it after wrapping around.
  if (nextId_ == 0) nextId_ = 1;
  Voice voice{std::move(clip), unitVolume(gain), loop, false};
  // The voice is recorded only after a successful start, so on failure the clip reference is
  // simply released on return.
  if (!backend_->start(id, *voice.clip, voice.gain * master_, loop)) return 0;
  voices_.emplace(id, std::move(voice));
  return id;
}

void AudioSystem::pause(VoiceId v) {
  auto it = voices_.find(v);
  if (it == voices_.end() || it->second.paused || backend_->finished(v)) return;
  it->second.paused = true;
  backend_->pause(v);
}

void AudioSystem::resume(VoiceId v) {
  auto it = voices_.find(v);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  backend_->resume(v);
}

void AudioSystem::stop(VoiceId v) {
  if (voices_.erase(v) > 0) backend_->stop(v);
}

void AudioSystem::setGain(VoiceId v, float gain) {
  auto it = voices_.find(v);
  if (it == voices_.end()) return;
  it->second.gain = unitVolume(gain);
  backend_->setVolume(v, it->second.gain * master_);
}

bool AudioSystem::isPlaying(VoiceId v) const {
  const Voice* voice = live(v);
  return voice && !voice->paused;
}

bool AudioSystem::isPaused(VoiceId v) const {
  const Voice* voice = live(v);
  return voice && voice->paused;
}

float AudioSystem::time(VoiceId v) const { return live(v) ? static_cast<float>(backend_->position(v)) : 0.0f; }

float AudioSystem::outputVolume(VoiceId v) const {
  auto it = voices_.find(v);
  return it == voices_.end() ? 0.0f : it->second.gain * master_;
}

int AudioSystem::voiceCount() const {
  int n = 0;
  for (auto& [id, voice] : voices_) n += backend_->finished(id) ? 0 : 1;
  return n;
}

void AudioSystem::stopAll() {
  // The backend stops each voice before clear() drops the clip references, since the mixer plays
  // directly from a clip's samples.
  for (auto& [id, voice] : voices_) backend_->stop(id);
  voices_.clear();
}

void AudioSystem::setMasterVolume(float v) {
  v = unitVolume(v);
  if (v == master_) return;
  master_ = v;
  // Gains are stored without the master volume, so nothing is lost by turning it down: a gain of
  // 0.8 sounds at 0.4 under master 0.5 and at 0.8 again under master 1.
  for (auto& [id, voice] : voices_) backend_->setVolume(id, voice.gain * master_);
}

}  // namespace engine
