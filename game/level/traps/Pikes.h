#pragma once
// Pikes: a set of spikes released the first time the player enters its area; they fall under
// gravity. Their harm comes from a contact-damage component on them.
#include <string>

#include "engine/scene/GameObject.h"

namespace ek {

class AudioSource;
class Body;
class TriggerAction;

class Pikes : public Component {
  EK_COMPONENT(Pikes)
 public:
  static void Bind(ClassBuilder<Pikes>& b);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void MovePikes();

  TriggerAction* _trigger = nullptr;
  std::string _clip;
  Body* _body = nullptr;
  AudioSource* _source = nullptr;
  Weak<TriggerAction> _subscribed;
};

}  // namespace ek
