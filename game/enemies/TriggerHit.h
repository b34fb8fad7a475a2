#pragma once
// TriggerHit: a trigger area of the level (thorns, a fire pit) that hurts the player once per
// entering collider; staying inside does nothing more.
#include "engine/scene/Component.h"

namespace ek {

class TriggerHit : public Component {
  EK_COMPONENT(TriggerHit)
 public:
  static void Bind(ClassBuilder<TriggerHit>& b);

  void OnTriggerEnter(Collider2D& other) override;

 private:
  int _damage = 10;
};

}  // namespace ek
