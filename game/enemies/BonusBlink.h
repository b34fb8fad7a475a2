#pragma once
// BonusBlink: flashes its sprite whenever its box is hit, the last, breaking hit included.
#include "engine/scene/GameObject.h"
#include "game/enemies/BlinkEffect.h"

namespace ek {

class Box;

class BonusBlink : public BlinkEffect {
  EK_COMPONENT(BonusBlink)
 public:
  static void Bind(ClassBuilder<BonusBlink>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Box* _box = nullptr;
  Weak<Box> _subscribed;
};

}  // namespace ek
