#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/data/Registry.h"

namespace ek {

void AudioSource::Bind(ClassBuilder<AudioSource>& b) {
  b.field("clip", &AudioSource::_clip);
  b.field("volume", &AudioSource::_volume);
  b.field("loop", &AudioSource::_loop);
  b.field("playOnAwake", &AudioSource::_playOnAwake);
  b.getter("isPlaying", &AudioSource::isPlaying);
  b.getter("playCount", &AudioSource::playCount);
  b.op("Play", &AudioSource::Play);
  b.op("Stop", &AudioSource::Stop);
}

void AudioSource::SetVolume(float v) { _volume = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::Awake() {
  if (_playOnAwake && !_clip.empty()) Play();
}

void AudioSource::Play() {
  if (_clip.empty()) return;
  _isPlaying = true;
  ++_playCount;
  _played.push_back(_clip);
}

void AudioSource::PlayOneShot(const std::string& clip, float /*volumeScale*/) {
  if (clip.empty()) return;
  ++_playCount;
  _played.push_back(clip);
}

void AudioSource::Stop() { _isPlaying = false; }

void AudioSource::OnDisable() { Stop(); }

EK_REGISTER(AudioSource)

}  // namespace ek
