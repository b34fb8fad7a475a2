#pragma once
// AudioBackend: what the engine plays sound through. The SDL build mixes with SDL2_mixer;
// headless runs and tests use SilentAudio, which plays nothing and remembers every play.
// Clips are named as AudioSource names them: "hit" is data/sounds/hit.wav or
// data/music/hit.wav.
#include <string>
#include <vector>

namespace ek {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip on a free voice at `volume` (0..1, before the listener volume); returns the
  // voice, or -1 when the clip is unknown or no voice is free.
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVoiceVolume(int voice, float volume) = 0;
  // The listener volume (0..1) that scales every voice, playing or not yet started.
  virtual void SetMasterVolume(float volume) = 0;
  // Suspends every voice while the game is in the background.
  virtual void SetPaused(bool paused) = 0;
};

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
