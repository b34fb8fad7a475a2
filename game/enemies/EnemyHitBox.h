#pragma once
// EnemyHitBox: a trigger area on an enemy (an object of its own, so that switching it off
// leaves the enemy active) that hurts the player once per entering collider. It switches
// itself off when its enemy dies, so a dying enemy no longer hurts.
#include "engine/scene/GameObject.h"

namespace ek {

class Enemy;

class EnemyHitBox : public Component {
  EK_COMPONENT(EnemyHitBox)
 public:
  static void Bind(ClassBuilder<EnemyHitBox>& b);

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider2D& other) override;

 private:
  void ActivFalse();

  int _damage = 10;
  Enemy* _enemy = nullptr;
  Weak<Enemy> _subscribed;
};

}  // namespace ek
