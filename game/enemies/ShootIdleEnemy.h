#pragma once
// ShootIdleEnemy: a shooter that stands in one place and starts its "Attack" animation at a
// fixed cadence while the player is in its watch area (IsShoot, written by EnemyIdle). The
// animation's event spawns the bullet through EnemyAttack.
#include "engine/scene/Component.h"

namespace ek {

class Animator;
class EnemyController;

class ShootIdleEnemy : public Component {
  EK_COMPONENT(ShootIdleEnemy)
 public:
  static void Bind(ClassBuilder<ShootIdleEnemy>& b);

  static constexpr const char* AttackState = "Attack";

  // Starts a shot when the game time is strictly past the next shot time.
  void Shoot();

  bool IsShoot = false;  // the player is in the watch area

  void Start() override;
  void Update() override;

 private:
  float _timeBetwenAttack = 2;
  Animator* _animator = nullptr;
  EnemyController* _controller = nullptr;
  float _attackTime = 2;  // divisor of the shot interval
  float _nextAttackTime = 0;
};

}  // namespace ek
