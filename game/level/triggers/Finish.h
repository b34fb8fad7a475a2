#pragma once
// Finish: a gate that blocks the way until its lever is used; then it is passable at once and
// vanishes 2 s later.
#include "engine/scene/GameObject.h"

namespace ek {

class Animator;
class Lever;

class Finish : public Component {
  EK_COMPONENT(Finish)
 public:
  static void Bind(ClassBuilder<Finish>& b);

  static constexpr float VanishSeconds = 2.0f;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OpenGate();
  void EnableObgect();  // delayed call: the open gate leaves the level

  Lever* _lever = nullptr;
  Animator* _animator = nullptr;
  Weak<Lever> _subscribed;  // where our handlers are, so OnDisable removes them there
};

}  // namespace ek
