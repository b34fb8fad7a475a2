#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/scene/Registry.h"
#include "engine/services/AudioBackend.h"
#include "engine/services/Services.h"

namespace ek {

void AudioSource::Bind(ClassBuilder<AudioSource>& b) {
  b.property("clip", &AudioSource::clip, &AudioSource::SetClip);
  b.property("volume", &AudioSource::volume, &AudioSource::SetVolume);
  b.field("loop", &AudioSource::_loop);
  b.property("music", &AudioSource::music, &AudioSource::SetMusic);
  b.field("playOnAwake", &AudioSource::_playOnAwake);
  b.getter("isPlaying", &AudioSource::isPlaying);
  b.getter("playCount", &AudioSource::playCount);
  b.op("Play", &AudioSource::Play);
  b.op("Stop", &AudioSource::Stop);
}

void AudioSource::SetVolume(float v) {
  _volume = v > 0 ? std::min(v, 1.0f) : 0.0f;  // NaN reads as silent
  if (_voice < 0) return;  // nothing sounds yet (level data is set before the object is live)
  if (AudioBackend* audio = services().audio) audio->SetVoiceVolume(_voice, Heard(_volume));
}

void AudioSource::SetMusic(bool music) {
  _music = music;
  SetVolume(_volume);
}

float AudioSource::Heard(float volume) const { return _music ? volume : volume * services().effectsVolume; }

void AudioSource::Awake() {
  if (_playOnAwake && !_clip.empty()) Play();
}

void AudioSource::Play() {
  if (_clip.empty()) return;
  AudioBackend* audio = services().audio;
  if (audio && _voice >= 0) audio->Stop(_voice);
  _voice = audio ? audio->Play(_clip.str(), Heard(_volume), _loop) : -1;
  _isPlaying = true;
  ++_playCount;
  Record(_clip.str());
}

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
  if (clip.empty()) return;
  // A one-shot owns no voice: it mixes over what plays and ends by itself.
  if (AudioBackend* audio = services().audio) audio->Play(clip, Heard(std::clamp(_volume * volumeScale, 0.0f, 1.0f)), false);
  ++_playCount;
  Record(clip);
}

// Only the latest clips: a knight's footsteps over an hour of play must not pile up.
void AudioSource::Record(const std::string& clip) {
  if (!_played) _played = std::make_unique<std::vector<std::string>>();
  if (_played->size() == kPlayedKept) _played->erase(_played->begin());
  _played->push_back(clip);
}

const std::vector<std::string>& AudioSource::played() const {
  static const std::vector<std::string> none;
  return _played ? *_played : none;
}

void AudioSource::Stop() {
  if (_voice >= 0)
    if (AudioBackend* audio = services().audio) audio->Stop(_voice);
  _voice = -1;
  _isPlaying = false;
}

bool AudioSource::isPlaying() const {
  if (!_isPlaying) return false;
  // Without a voice (no device, or the clip could not start) the record is all there is.
  const AudioBackend* audio = services().audio;
  return !audio || _voice < 0 || audio->IsPlaying(_voice);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

EK_REGISTER(AudioSource)

}  // namespace ek
