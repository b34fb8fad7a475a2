/*
 * Starts shots at a limited rate while IsShoot is set and the enemy is not stopped. Shoot is
 * called by Update and directly by the watch area, so the time check sits inside it and both
 * callers share one cadence.
 */
#include "game/enemies/ShootIdleEnemy.h"

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/Registry.h"
#include "game/enemies/EnemyController.h"

namespace ek {

void ShootIdleEnemy::Bind(ClassBuilder<ShootIdleEnemy>& b) {
  b.field("_timeBetwenAttack", &ShootIdleEnemy::_timeBetwenAttack);
  b.state("_animator", &ShootIdleEnemy::_animator);
  b.state("_controller", &ShootIdleEnemy::_controller);
  b.state("IsShoot", &ShootIdleEnemy::IsShoot);
  b.state("_attackTime", &ShootIdleEnemy::_attackTime);
  b.state("_nextAttackTime", &ShootIdleEnemy::_nextAttackTime);
  b.op("Shoot", &ShootIdleEnemy::Shoot);
}

void ShootIdleEnemy::Start() {
  _animator = GetComponent<Animator>();
  _controller = GetComponent<EnemyController>();
}

void ShootIdleEnemy::Update() {
  const bool over = _controller && _controller->IsOver;
  if (!over && IsShoot) Shoot();
}

void ShootIdleEnemy::Shoot() {
  const double now = time().time;
  if (!(static_cast<float>(now) > _nextAttackTime)) return;
  if (_animator) _animator->Play(AttackState);
  // The defaults give 2 / 2 = 1 second: after a shot at 3.0, a frame at exactly 4.0 still waits.
  _nextAttackTime = static_cast<float>(now + _timeBetwenAttack / _attackTime);
}

EK_REGISTER(ShootIdleEnemy)

}  // namespace ek
