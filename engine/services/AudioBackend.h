#pragma once
// AudioBackend: what the engine plays sound through. The SDL build mixes with SDL2_mixer;
// headless runs and tests use SilentAudio (engine/backend), which plays nothing and remembers
// every play.
// Clips are named as AudioSource names them: "hit" is data/sounds/hit.wav or
// data/music/hit.wav.
#include <string>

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

}  // namespace ek
