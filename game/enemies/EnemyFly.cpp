/*
 * Steers a flying enemy by its distance to the player. Each Update first checks IsOver, then
 * DistanceControoler picks one of three states, Flip turns the enemy and State runs the matching
 * step. That order matters, because Flip and State both read the flags chosen just before them.
 * The enemy's DieEvent switches the component off through StopMove.
 */
#include "game/enemies/EnemyFly.h"

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyMotion.h"
#include "game/player/Player.h"

namespace ek {

void EnemyFly::Bind(ClassBuilder<EnemyFly>& b) {
  b.field("_enemy", &EnemyFly::_enemy);
  b.field("_distToMove", &EnemyFly::_distToMove);
  b.field("_distToAttack", &EnemyFly::_distToAttack);
  b.field("_startPosition", &EnemyFly::_startPosition);
  b.field("_speed", &EnemyFly::_speed);
  b.field("_attackDelay", &EnemyFly::_attackDelay);
  b.state("_target", &EnemyFly::_target);
  b.state("_animator", &EnemyFly::_animator);
  b.state("_enemyController", &EnemyFly::_enemyController);
  b.state("IsIdle", &EnemyFly::IsIdle);
  b.state("IsAttack", &EnemyFly::IsAttack);
  b.state("IsMove", &EnemyFly::IsMove);
  b.state("IsCanMove", &EnemyFly::IsCanMove);
  b.state("IsCanAttak", &EnemyFly::IsCanAttak);
  b.state("_attackTime", &EnemyFly::_attackTime);
  b.state("_nextAttackTime", &EnemyFly::_nextAttackTime);
  b.op("StopMove", &EnemyFly::StopMove);
}

void EnemyFly::OnEnable() {
  if (!_enemy) return;
  _enemy->DieEvent.Subscribe(this, &EnemyFly::StopMove);
  _subscribed = _enemy;
}

void EnemyFly::OnDisable() {
  if (Enemy* enemy = _subscribed.get()) enemy->DieEvent.Unsubscribe(this, &EnemyFly::StopMove);
  _subscribed.Reset(nullptr);
}

void EnemyFly::Start() {
  if (auto* player = scene().FindObjectOfType<Player>()) _target = &player->gameObject();
  _animator = GetComponent<Animator>();
  _enemyController = GetComponent<EnemyController>();
}

void EnemyFly::Update() {
  if (_enemyController && _enemyController->IsOver) {
    SetWalk(false);
    return;
  }
  // Flip, Move and DistanceControoler dereference _target unchecked, so this test has to stay
  // ahead of them.
  if (!_target) return;  // nobody to chase or to fly home from
  DistanceControoler();
  Flip();
  State();
}

void EnemyFly::DistanceControoler() {
  const float d = Distance(transform().position().xy(), _target->transform().position().xy());
  // With the default distances 6 and 1.5, a player 7 units away gives idle, 4 gives move, and
  // exactly 1.5 gives attack.
  if (d > _distToMove) SetStates(true, false, false);
  else if (d < _distToMove && d > _distToAttack) SetStates(false, true, false);
  else if (d <= _distToAttack) SetStates(false, false, true);
  // d exactly at _distToMove and beyond the attack distance: the last frame's state goes on.
}

void EnemyFly::Flip() {
  // Idle sets its own facing, toward home instead of toward the player.
  if (IsIdle) return;
  FaceLeft(transform(), _target->transform().position().x < transform().position().x);
}

void EnemyFly::State() {
  if (IsIdle) Idle();
  else if (IsMove) Move();
  else if (IsAttack) Attack();
}

void EnemyFly::Idle() {
  if (!_startPosition) return;
  const Vec3 home = _startPosition->position();
  if (SamePoint(transform().position(), home)) {
    SetWalk(false);
    return;
  }
  SetWalk(true);
  const Vec3 next = MoveTowards(transform().position(), home, _speed * time().deltaTime);
  transform().SetPosition(next);
  // Faces right only while home is still to the right. With home at x 4, a step ending at 3 faces
  // right, and the step that lands on 4 turns left; the facing then stays, since the arrival
  // branch above does not touch it.
  FaceLeft(transform(), !(next.x < home.x));
}

void EnemyFly::Move() {
  if (!IsCanMove) return;
  SetWalk(true);
  transform().SetPosition(MoveTowards(transform().position(), _target->transform().position(), _speed * time().deltaTime));
}

void EnemyFly::Attack() {
  const double now = time().time;
  // Strictly later, compared as floats because the stored time is a float.
  if (!(static_cast<float>(now) > _nextAttackTime)) return;
  if (IsCanAttak && _animator) _animator->Play(AttackState);
  // The defaults give 2 / 2 = 1 second, so an attack at 5.0 allows the next one after 6.0. The
  // time moves on even when IsCanAttak held the animation back.
  _nextAttackTime = static_cast<float>(now + _attackDelay / _attackTime);
}

// Only this component is switched off; the object itself stays active.
void EnemyFly::StopMove() { SetEnabled(false); }

void EnemyFly::SetStates(bool idle, bool move, bool attack) {
  IsIdle = idle;
  IsMove = move;
  IsAttack = attack;
}

void EnemyFly::SetWalk(bool walking) {
  if (_animator) _animator->SetBool(Walk, walking);
}

EK_REGISTER(EnemyFly)

}  // namespace ek
