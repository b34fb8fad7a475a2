#pragma once
// Bridge: plays its collapse when the player touches it and is gone _timeToDestroy seconds
// later. Every touch plays the collapse again and schedules one more removal; the first one
// due takes the bridge away.
#include "engine/scene/Component.h"

namespace ek {

class Animator;

class Bridge : public Component {
  EK_COMPONENT(Bridge)
 public:
  static void Bind(ClassBuilder<Bridge>& b);

  static constexpr const char* Action = "Action";

  void Start() override;
  void OnTriggerEnter(Collider2D& other) override;

 private:
  void EnableBridge();  // delayed call: the bridge is gone

  float _timeToDestroy = 1;
  Animator* _animator = nullptr;
};

}  // namespace ek
