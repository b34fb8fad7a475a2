#pragma once
// EnemyIdle: the watch area of a shooting enemy. The player entering it switches the shooter
// on and fires at once; any player collider leaving switches it off. When the enemy dies the
// area, the shooter (on the first child) and this component are switched off.
#include "engine/scene/GameObject.h"

namespace ek {

class Enemy;
class ShootIdleEnemy;

class EnemyIdle : public Component {
  EK_COMPONENT(EnemyIdle)
 public:
  static void Bind(ClassBuilder<EnemyIdle>& b);

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;

 private:
  void Die();

  ShootIdleEnemy* _shoot = nullptr;
  Enemy* _enemy = nullptr;
  Weak<Enemy> _subscribed;
};

}  // namespace ek
