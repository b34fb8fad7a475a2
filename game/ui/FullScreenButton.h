#pragma once
// FullScreenButton: the pause panel's control that fills the whole screen with the game, or
// gives the screen back. Where the platform has no choice (a headless run, a browser that
// keeps its page framed) the control hides once before its first frame.
#include "engine/scene/Component.h"

namespace ek {

class FullScreenButton : public Component {
  EK_COMPONENT(FullScreenButton)
 public:
  static void Bind(ClassBuilder<FullScreenButton>& b);

  void Start() override;
  void Toggle();
};

}  // namespace ek
