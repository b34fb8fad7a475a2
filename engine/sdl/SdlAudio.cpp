#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace ek::sdl {

SdlAudio::SdlAudio(std::string dataDir) : _dataDir(std::move(dataDir)) {}

SdlAudio::~SdlAudio() {
  if (_open) {
    // Channels stop first because they play straight from the chunks, which are then freed while
    // the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : _clips)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open(std::string* error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error) *error = std::string("no audio: ") + SDL_GetError();
      return false;
    }
    _startedAudio = true;
  }
  // The mixer works in the clips' own format (22050 Hz, mono, as tools/assets renders them),
  // so a clip is only decoded when it is read; the device's own rate is reached once, on the
  // way out, instead of every clip being resampled as it is read.
  if (Mix_OpenAudioDevice(kClipRate, AUDIO_S16SYS, 1, 512, nullptr, 0) != 0) {
    if (error) *error = std::string("no audio device: ") + Mix_GetError();
    return false;
  }
  Mix_AllocateChannels(kChannels);
  _open = true;
  // Effects are short: they are read ahead, a few a frame from the first frame on, so the
  // first strike does not wait for the disk and the first frame does not wait for them all.
  // Music is read when it is first played.
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(_dataDir) / "sounds", ec))
    if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg")
      _unread.push_back(entry.path().stem().string());
  return true;
}

void SdlAudio::ReadAhead() {
  for (int n = 0; n < kReadAheadPerFrame && !_unread.empty(); ++n) {
    Clip(_unread.back());
    _unread.pop_back();
  }
}

Mix_Chunk* SdlAudio::Clip(const std::string& name) {
  if (auto it = _clips.find(name); it != _clips.end()) return it->second;
  namespace fs = std::filesystem;
  const fs::path data(_dataDir);
  std::vector<fs::path> candidates;
  for (const char* folder : {"sounds", "music"})
    for (const char* ext : {".wav", ".ogg", ""}) candidates.push_back(data / folder / (name + ext));
  candidates.push_back(data / name);
  Mix_Chunk* chunk = nullptr;
  std::error_code ec;
  for (const fs::path& p : candidates)
    if (fs::is_regular_file(p, ec) && (chunk = Mix_LoadWAV(p.string().c_str()))) break;
  if (!chunk) std::fprintf(stderr, "no sound clip \"%s\" in %s/sounds or %s/music\n", name.c_str(), _dataDir.c_str(), _dataDir.c_str());
  // A null is stored too, so a missing clip is searched for and reported only once.
  return _clips[name] = chunk;
}

int SdlAudio::Play(const std::string& clip, float volume, bool loop) {
  if (!_open || clip.empty()) return -1;
  Mix_Chunk* chunk = Clip(clip);
  if (!chunk) return -1;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return -1;
  ++_generation[channel];
  _volume[channel] = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(channel);
  // Channel 3 at generation 1 gives 1 * 32 + 3 = 35. ChannelOf splits that into 35 % 32 = 3 and 35
  // / 32 = 1. The next play there has generation 2 and voice 67, so 35 no longer matches.
  return _generation[channel] * kChannels + channel;
}

int SdlAudio::ChannelOf(int voice) const {
  if (voice < 0) return -1;
  const int channel = voice % kChannels;
  return _generation[channel] == voice / kChannels ? channel : -1;
}

void SdlAudio::Stop(int voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel);
}

void SdlAudio::SetVoiceVolume(int voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  _volume[channel] = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(channel);
}

void SdlAudio::SetMasterVolume(float volume) {
  // Stored even while the device is closed, since a later Play applies it through ApplyVolume.
  _master = std::clamp(volume, 0.0f, 1.0f);
  if (!_open) return;
  for (int c = 0; c < kChannels; ++c) ApplyVolume(c);
}

void SdlAudio::ApplyVolume(int channel) {
  // A voice at 0.5 under a master of 0.5 gives 0.25 * 128 = 32.
  Mix_Volume(channel, static_cast<int>(std::lround(_volume[channel] * _master * MIX_MAX_VOLUME)));
}

void SdlAudio::SetPaused(bool paused) {
  if (!_open) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace ek::sdl
