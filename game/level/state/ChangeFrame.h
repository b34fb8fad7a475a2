#pragma once
// ChangeFrame: switches between the level's decoration and the home scenery. It starts every
// load with the decoration shown, so the first FrameChange shows the home.
#include "engine/scene/Component.h"

namespace ek {

class GameObject;

class ChangeFrame : public Component {
  EK_COMPONENT(ChangeFrame)
 public:
  static void Bind(ClassBuilder<ChangeFrame>& b);

  void FrameChange();

 private:
  GameObject* _levelDecor = nullptr;
  GameObject* _hom = nullptr;
  bool isOpen = true;  // the level decoration is the one shown
};

}  // namespace ek
