#pragma once
// Lever: a one-shot switch struck by the sword, spear or an arrow. The first use raises
// ActionLever, animates, sounds and switches its collider off; 2 s later the lever is gone.
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace ek {

class Animator;
class AudioSource;

class Lever : public Component {
  EK_COMPONENT(Lever)
 public:
  static void Bind(ClassBuilder<Lever>& b);

  static constexpr const char* Action = "Action";
  static constexpr float VanishSeconds = 2.0f;

  void TryUseLever();
  bool IsUsed() const { return _used; }

  Event<> ActionLever;

  void Start() override;

 private:
  void EnableLever();  // delayed call: the used lever leaves the level

  std::string _clip;
  Animator* _animator = nullptr;
  AudioSource* _source = nullptr;
  bool _used = false;
};

}  // namespace ek
