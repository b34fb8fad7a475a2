#pragma once
// SdlAudio: the AudioBackend of the desktop and browser builds, on SDL2_mixer. Clips are read once by name
// from the data folder (sounds/NAME.wav, then music/NAME.wav; .ogg too) and kept; the effects
// of sounds/ are read ahead in the first frames after the device opens. Every play takes a mixer channel; a voice number
// names one play, so a stale voice never stops the next sound on its channel.
#include <map>
#include <string>
#include <vector>

#include "engine/services/AudioBackend.h"

struct Mix_Chunk;

namespace ek::sdl {

class SdlAudio : public AudioBackend {
 public:
  explicit SdlAudio(std::string dataDir);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device; false with `error` set when there is none (the game then runs
  // silent).
  bool Open(std::string* error);
  // Reads a few of the effects that are not read yet; the loop calls it after every frame.
  // An effect played before its turn is read there and then.
  void ReadAhead();

  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVoiceVolume(int voice, float volume) override;
  void SetMasterVolume(float volume) override;
  void SetPaused(bool paused) override;

 private:
  static constexpr int kChannels = 32;
  static constexpr int kClipRate = 22050;
  static constexpr int kReadAheadPerFrame = 4;
  Mix_Chunk* Clip(const std::string& name);
  int ChannelOf(int voice) const;  // -1 when the voice is over or unknown
  void ApplyVolume(int channel);

  std::string _dataDir;
  bool _open = false;
  bool _startedAudio = false;  // this backend started SDL's audio and ends it
  std::map<std::string, Mix_Chunk*> _clips;  // null: looked for and not found
  std::vector<std::string> _unread;          // effects of sounds/ to read ahead
  std::vector<int> _generation = std::vector<int>(kChannels, 0);
  std::vector<float> _volume = std::vector<float>(kChannels, 1.0f);
  float _master = 1;
};

}  // namespace ek::sdl
