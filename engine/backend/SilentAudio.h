#pragma once
// SilentAudio: the sound device of headless runs and tests.
#include <string>
#include <vector>

#include "engine/services/AudioBackend.h"

namespace ek {

// Plays nothing; keeps a record of every play so headless runs can be checked.
class SilentAudio : public AudioBackend {
 public:
  struct Voice {
    std::string clip;
    float volume = 1;  // the source's
    bool loop = false;
    bool playing = false;
  };

  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVoiceVolume(int voice, float volume) override;
  void SetMasterVolume(float volume) override { _master = volume; }
  void SetPaused(bool paused) override { _paused = paused; }

  // Every voice ever started, by voice number.
  const std::vector<Voice>& voices() const { return _voices; }
  // What a voice would sound at: its volume times the listener volume (0 while paused).
  float EffectiveVolume(int voice) const;
  float masterVolume() const { return _master; }
  bool paused() const { return _paused; }

 private:
  bool Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(_voices.size()); }
  std::vector<Voice> _voices;
  float _master = 1;
  bool _paused = false;
};

}  // namespace ek
