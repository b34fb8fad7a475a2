#pragma once
// RockActivation: releases a hanging rock when the player enters its area: the body starts to
// fall and the box collider, off while the rock hangs, comes on. It stays subscribed; a later
// entry repeats both steps, which changes nothing once the rock falls.
#include "engine/scene/GameObject.h"

namespace ek {

class Body;
class TriggerAction;

class RockActivation : public Component {
  EK_COMPONENT(RockActivation)
 public:
  static void Bind(ClassBuilder<RockActivation>& b);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Activation();

  TriggerAction* _trigger = nullptr;
  Body* _rb = nullptr;
  Weak<TriggerAction> _subscribed;
};

}  // namespace ek
