#pragma once
// AvtomaticFire: while the player is in its area it keeps its fire off for _timeToClose
// seconds, then on for as long, and so on. One cycle runs at a time, and a begun cycle always
// ends with the fire off, so the fire never burns on after the player has left.
#include "engine/scene/GameObject.h"

namespace ek {

class TriggerAction;

class AvtomaticFire : public Component {
  EK_COMPONENT(AvtomaticFire)
 public:
  static void Bind(ClassBuilder<AvtomaticFire>& b);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool IsOpen = true;      // no cycle runs
  bool IsCanWork = false;  // the player is in the area

 private:
  void CanUse();
  void CantUse();
  Routine Controller();

  TriggerAction* _trigger = nullptr;
  float _timeToClose = 1;
  GameObject* _obgectToClose = nullptr;
  Weak<TriggerAction> _subscribed;
};

}  // namespace ek
