#pragma once
// AnimationPanel: opens and closes a panel through its own animation (bool "Action").
#include "engine/scene/Component.h"

namespace ek {

class Animator;

class AnimationPanel : public Component {
  EK_COMPONENT(AnimationPanel)
 public:
  static void Bind(ClassBuilder<AnimationPanel>& b);

  static constexpr const char* Action = "Action";

  void Start() override;
  void PanelOnn();
  void PanelOff();

 private:
  Animator* _animator = nullptr;
};

}  // namespace ek
