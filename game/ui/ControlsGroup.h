#pragma once
// ControlsGroup: the HUD's controls that cannot sit under its Controls object (the joystick,
// which the player finds at HUD/Joystick) show and hide with it. Whatever hides the buttons
// (a dialog, the finish, the defeat panel) hides the joystick too, and brings it back with them.
#include <vector>

#include "engine/scene/GameObject.h"

namespace ek {

class ControlsGroup : public Component {
  EK_COMPONENT(ControlsGroup)
 public:
  static void Bind(ClassBuilder<ControlsGroup>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowAlongside(bool shown);

  std::vector<GameObject*> _alongside;
  std::vector<Weak<GameObject>> _members;  // _alongside, read as gone once destroyed
};

}  // namespace ek
