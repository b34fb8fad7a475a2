#pragma once
// ChangeGameSound: the level's music player. At the level's end it switches to a clip of its
// list played once: number 0 when the level is won, 1 when the player dies.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class AudioSource;

class ChangeGameSound : public Component {
  EK_COMPONENT(ChangeGameSound)
 public:
  static void Bind(ClassBuilder<ChangeGameSound>& b);
  static inline ChangeGameSound* Instance = nullptr;  // the scene's; set before its first frame

  void Start() override;
  void OnDestroy() override;
  // A number the list lacks changes nothing: the level music goes on.
  void ChangeSound(int number);

 private:
  std::vector<std::string> _clip;
  AudioSource* _audioSource = nullptr;
};

}  // namespace ek
