#pragma once
// MusicVolume: a music player that reads the saved music step once, when the scene starts.
#include "engine/scene/Component.h"

namespace ek {

class AudioSource;

class MusicVolume : public Component {
  EK_COMPONENT(MusicVolume)
 public:
  static void Bind(ClassBuilder<MusicVolume>& b);

  static constexpr const char* Music = "MusicVolum";

  void Start() override;

 private:
  void ChangeValue();

  AudioSource* _audioSource = nullptr;
  int _soundValue = 0;
};

}  // namespace ek
