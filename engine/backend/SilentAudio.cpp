/*
 * Records each accepted play as a new voice whose number is its index; entries are never removed,
 * so a stopped voice can still be looked up.
 */
#include "engine/backend/SilentAudio.h"

namespace ek {

int SilentAudio::Play(const std::string& clip, float volume, bool loop) {
  if (clip.empty()) return -1;
  _voices.push_back({clip, volume, loop, true});
  return static_cast<int>(_voices.size()) - 1;
}

void SilentAudio::Stop(int voice) {
  if (Valid(voice)) _voices[voice].playing = false;
}

// No clip runs out by itself here: even an unlooped one counts as playing until Stop.
bool SilentAudio::IsPlaying(int voice) const { return Valid(voice) && _voices[voice].playing; }

void SilentAudio::SetVoiceVolume(int voice, float volume) {
  if (Valid(voice)) _voices[voice].volume = volume;
}

float SilentAudio::EffectiveVolume(int voice) const {
  if (!Valid(voice) || _paused) return 0;
  return _voices[voice].volume * _master;
}

}  // namespace ek
