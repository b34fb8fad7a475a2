#pragma once
// MusicVolum: a music player that follows the music control live: its source plays at the
// saved music step / 10, and again after every change of the control.
#include "engine/scene/GameObject.h"

namespace ek {

class AudioSource;
class MusicManager;

class MusicVolum : public Component {
  EK_COMPONENT(MusicVolum)
 public:
  static void Bind(ClassBuilder<MusicVolum>& b);

  static constexpr const char* Music = "MusicVolum";

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void ChangeValue();

  MusicManager* _musicManager = nullptr;
  AudioSource* _audioSource = nullptr;
  int _soundValue = 0;
  Weak<MusicManager> _subscribed;
};

}  // namespace ek
