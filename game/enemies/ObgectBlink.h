#pragma once
// ObgectBlink: flashes its sprite whenever its training target is hit.
#include "engine/scene/GameObject.h"
#include "game/enemies/BlinkEffect.h"

namespace ek {

class TraningTarget;

class ObgectBlink : public BlinkEffect {
  EK_COMPONENT(ObgectBlink)
 public:
  static void Bind(ClassBuilder<ObgectBlink>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  TraningTarget* _target = nullptr;
  Weak<TraningTarget> _subscribed;
};

}  // namespace ek
