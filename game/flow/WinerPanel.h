#pragma once
// WinerPanel: the panel that slides in when the level is won (animation bool "Action").
#include "engine/scene/Component.h"

namespace ek {

class Animator;

class WinerPanel : public Component {
  EK_COMPONENT(WinerPanel)
 public:
  static void Bind(ClassBuilder<WinerPanel>& b);
  static inline WinerPanel* Instance = nullptr;  // the scene's; set before its first frame

  static constexpr const char* Action = "Action";

  void Start() override;
  void OnDestroy() override;
  void ShowPanel();

 private:
  Animator* _animator = nullptr;
};

}  // namespace ek
