#pragma once
// AudioSource: plays clips by name at the object ("hit": data/sounds/hit.wav or
// data/music/hit.wav). Volume 0..1, scaled by the global listener volume and, unless the
// source plays music ("music": true), by the effects volume (AudioListener).
// Sound goes through the engine's AudioBackend when there is one; every play is recorded
// either way (playCount, and the latest clips in played()) so headless runs and tests can see it.
#include <memory>
#include <string>
#include <vector>

#include "engine/compat/InternedName.h"
#include "engine/scene/Component.h"

namespace ek {

class AudioSource : public Component {
  EK_COMPONENT(AudioSource)
 public:
  static void Bind(ClassBuilder<AudioSource>& b);

  const std::string& clip() const { return _clip.str(); }
  void SetClip(const std::string& clip) { _clip = clip; }
  float volume() const { return _volume; }
  void SetVolume(float v);
  bool music() const { return _music; }
  void SetMusic(bool music);
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }

  void Play();                                    // the clip, from its start (looping if `loop`)
  void PlayOneShot(const std::string& clip, float volumeScale = 1);  // mixed over what plays
  void Stop();
  // Play() was called and the clip has neither been stopped nor run out.
  bool isPlaying() const;
  int playCount() const { return _playCount; }
  static constexpr std::size_t kPlayedKept = 128;
  // The clips started, in order: the latest kPlayedKept of them.
  const std::vector<std::string>& played() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Record(const std::string& clip);
  // What the device is given for `volume`: effects are scaled by the effects volume.
  float Heard(float volume) const;

  InternedName _clip;  // a kept copy: a level's thousands of sources share a few clip names
  float _volume = 1;
  int _playCount = 0;
  int _voice = -1;                   // the backend's voice of Play(), -1 for none
  bool _loop = false;
  bool _music = false;
  bool _playOnAwake = false;
  bool _isPlaying = false;
  // Made on the first play: most sources of a level never sound.
  std::unique_ptr<std::vector<std::string>> _played;
};

}  // namespace ek
