/*
 * Moves a ground fighter between patrolling and attacking. Update stops at IsOver, otherwise Move
 * compares the distance to the player with _distToAttack and runs either Patrol or Attack. Patrol
 * advances the route index i, while Attack keeps its own timer and swing step, so neither disturbs
 * the other's progress. Death switches the component off through StopMove.
 */
#include "game/enemies/EnemyMover.h"

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyMotion.h"
#include "game/player/Player.h"

namespace ek {

void EnemyMover::Bind(ClassBuilder<EnemyMover>& b) {
  b.field("_enemy", &EnemyMover::_enemy);
  b.field("_movePoint", &EnemyMover::_movePoint);
  b.field("_speed", &EnemyMover::_speed);
  b.field("_distToAttack", &EnemyMover::_distToAttack);
  b.field("_moveDelay", &EnemyMover::_moveDelay);
  b.field("_timeBetwenAttack", &EnemyMover::_timeBetwenAttack);
  b.state("_animator", &EnemyMover::_animator);
  b.state("_enemyController", &EnemyMover::_enemyController);
  b.state("_target", &EnemyMover::_target);
  b.state("_atatckTime", &EnemyMover::_atatckTime);
  b.state("_nextAttackTime", &EnemyMover::_nextAttackTime);
  b.state("i", &EnemyMover::i);
  b.state("_stepAttack", &EnemyMover::_stepAttack);
  b.state("IsMove", &EnemyMover::IsMove);
  b.op("StopMove", &EnemyMover::StopMove);
}

void EnemyMover::OnEnable() {
  if (!_enemy) return;
  _enemy->DieEvent.Subscribe(this, &EnemyMover::StopMove);
  _subscribed = _enemy;
}

void EnemyMover::OnDisable() {
  if (Enemy* enemy = _subscribed.get()) enemy->DieEvent.Unsubscribe(this, &EnemyMover::StopMove);
  _subscribed.Reset(nullptr);
}

void EnemyMover::Start() {
  _animator = GetComponent<Animator>();
  _enemyController = GetComponent<EnemyController>();
  if (auto* player = scene().FindObjectOfType<Player>()) _target = &player->gameObject();
}

void EnemyMover::Update() {
  if (_enemyController && _enemyController->IsOver) {
    SetWalk(false);
    return;
  }
  Move();
}

// Exactly at _distToAttack the fighter already attacks, because only a greater distance leads to
// the patrol.
void EnemyMover::Move() {
  // Without a player there is nobody to fight: the walker keeps to its route.
  if (!_target || Distance(transform().position(), _target->transform().position()) > _distToAttack) {
    Patrol();
    return;
  }
  SetWalk(false);
  Attack();
}

void EnemyMover::Patrol() {
  if (!IsMove || _movePoint.empty()) return;
  // An index outside the route restarts it at the first point. Flip uses i without a check and
  // relies on this line and on the null test below.
  if (i < 0 || i >= static_cast<int>(_movePoint.size())) i = 0;
  Transform* point = _movePoint[static_cast<std::size_t>(i)];
  if (!point) return;
  // Turns before the step, so the facing is judged from the position the walker is leaving.
  Flip();
  SetWalk(true);
  const Vec3 next = StepToward(transform().position(), point->position(), _speed * time().deltaTime);
  transform().SetPosition(next);
  // The distance ignores depth, because StepToward puts the walker at depth 0 wherever the point
  // lies. On a route of three points the index after 2 is (2 + 1) % 3 = 0, which closes the loop.
  if (Distance(next.xy(), point->position().xy()) <= kReachDistance)
    i = (i + 1) % static_cast<int>(_movePoint.size());
}

void EnemyMover::Flip() {
  const Transform* point = _movePoint[static_cast<std::size_t>(i)];
  FaceLeft(transform(), point->position().x < transform().position().x);
}

void EnemyMover::Attack() {
  const double now = time().time;
  // The next time is stored as a float: compare at that precision, or a rounded-down next
  // time would let a swing through exactly at it.
  if (static_cast<float>(now) > _nextAttackTime) {
    if (_animator) _animator->Play(_stepAttack == 1 ? Attack2 : Attack1);
    // Flips between 0 and 1 on each swing, even when there is no animator to show it.
    _stepAttack = _stepAttack == 1 ? 0 : 1;
    // The defaults give 2 / 2 = 1 second between swings. The sum is made in double and rounded to
    // float once, at the end.
    _nextAttackTime = static_cast<float>(now + _timeBetwenAttack / _atatckTime);
  }
  const float playerX = _target->transform().position().x;
  const float ownX = transform().position().x;
  // At equal x neither side is right, so the present facing is kept. This runs on every frame in
  // range, not only on a swing.
  if (playerX != ownX) FaceLeft(transform(), playerX < ownX);
}

void EnemyMover::StopMove() { SetEnabled(false); }

void EnemyMover::SetWalk(bool walking) {
  if (_animator) _animator->SetBool(Walk, walking);
}

EK_REGISTER(EnemyMover)

}  // namespace ek
