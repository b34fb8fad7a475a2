#pragma once
// EnemyFly: a flying enemy. It waits at home; when the player comes nearer than _distToMove it
// flies straight at the player, within _distToAttack it hovers and attacks at a fixed cadence,
// and when the player gets away it flies home. Distances count x and y only; the flight
// moves in all three coordinates. At exactly _distToMove (outside the attack distance) the
// state of the last frame carries on.
#include "engine/scene/GameObject.h"

namespace ek {

class Animator;
class Enemy;
class EnemyController;

class EnemyFly : public Component {
  EK_COMPONENT(EnemyFly)
 public:
  static void Bind(ClassBuilder<EnemyFly>& b);

  static constexpr const char* Walk = "Walk";
  static constexpr const char* AttackState = "Attack";

  // At most one is true at a time.
  bool IsIdle = false;
  bool IsAttack = false;
  bool IsMove = false;
  bool IsCanMove = true;   // chasing steps run only while it is true
  bool IsCanAttak = true;  // the attack animation starts only while it is true

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void DistanceControoler();
  void State();
  void Idle();
  void Move();
  void Attack();
  void Flip();
  void StopMove();
  void SetStates(bool idle, bool move, bool attack);
  void SetWalk(bool walking);

  Enemy* _enemy = nullptr;
  float _distToMove = 6;
  float _distToAttack = 1.5f;
  Transform* _startPosition = nullptr;
  float _speed = 3;
  float _attackDelay = 2;
  GameObject* _target = nullptr;
  Animator* _animator = nullptr;
  EnemyController* _enemyController = nullptr;
  float _attackTime = 2;  // divisor of the attack interval
  float _nextAttackTime = 0;
  Weak<Enemy> _subscribed;
};

}  // namespace ek
