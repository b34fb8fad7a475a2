#pragma once
// LeverPlatform: a hidden platform that comes into view when its lever is used.
#include "engine/scene/GameObject.h"

namespace ek {

class Lever;

class LeverPlatform : public Component {
  EK_COMPONENT(LeverPlatform)
 public:
  static void Bind(ClassBuilder<LeverPlatform>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowPlatform();

  Lever* _lever = nullptr;
  GameObject* _platform = nullptr;
  Weak<Lever> _subscribed;  // where our handlers are, so OnDisable removes them there
};

}  // namespace ek
