#pragma once
// EnemyAttack: what an enemy's attack animations do at the moment the blow lands or the shot
// leaves. The animations call OnAttack (a melee blow in a circle, at most one player hit) and
// OnShootBullet (a bullet spawned at the shoot point, flying the way this object faces).
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Value.h"

namespace ek {

class Transform;

class EnemyAttack : public Component {
  EK_COMPONENT(EnemyAttack)
 public:
  static void Bind(ClassBuilder<EnemyAttack>& b);

  void OnAttack();
  void OnShootBullet();

  Event<> ShootEvent;  // after each bullet is spawned

 private:
  int _damage = 10;
  Transform* _attackPoint = nullptr;
  float _range = 0.5f;
  LayerMask _whatIsPlayer;
  Prefab _bullet;
  Transform* _shootPoint = nullptr;
};

}  // namespace ek
