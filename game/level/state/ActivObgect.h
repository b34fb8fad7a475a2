#pragma once
// ActivObgect: shows a button object while the player is in its area. Every entry shows it and
// every exit hides it, one collider at a time: the first of the player's colliders to leave
// hides it.
#include "engine/scene/GameObject.h"

namespace ek {

class TriggerAction;

class ActivObgect : public Component {
  EK_COMPONENT(ActivObgect)
 public:
  static void Bind(ClassBuilder<ActivObgect>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowButton();
  void CloseButton();

  TriggerAction* _triggerAction = nullptr;
  GameObject* _loginButton = nullptr;
  Weak<TriggerAction> _subscribed;
};

}  // namespace ek
