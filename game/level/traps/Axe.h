#pragma once
// Axe: a hanging axe released on its hinge the first time the player enters its area; it then
// swings under gravity. Its harm comes from a contact-damage component on the blade.
#include <string>

#include "engine/scene/GameObject.h"

namespace ek {

class AudioSource;
class Body;
class TriggerAction;

class Axe : public Component {
  EK_COMPONENT(Axe)
 public:
  static void Bind(ClassBuilder<Axe>& b);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void AxeAction();

  TriggerAction* _trigger = nullptr;
  std::string _soundAction;
  Body* _rb = nullptr;
  AudioSource* _source = nullptr;
  Weak<TriggerAction> _subscribed;
};

}  // namespace ek
