#pragma once
// EnemyMover: a walking fighter. It walks its closed route of patrol points until the player
// comes within _distToAttack; then it stands, faces the player and swings at a fixed cadence,
// "Attack1" and "Attack2" in turn. The alternation and the cadence carry on across leaving
// and re-entering the range. A patrol point counts as reached within 0.2 units.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Value.h"

namespace ek {

class Animator;
class Enemy;
class EnemyController;

class EnemyMover : public Component {
  EK_COMPONENT(EnemyMover)
 public:
  static void Bind(ClassBuilder<EnemyMover>& b);

  static constexpr const char* Walk = "Walk";
  static constexpr const char* Attack1 = "Attack1";
  static constexpr const char* Attack2 = "Attack2";
  static constexpr float kReachDistance = 0.2f;

  bool IsMove = true;  // patrol steps run only while it is true

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Move();
  void Patrol();
  void Flip();
  void Attack();
  void StopMove();
  void SetWalk(bool walking);

  Enemy* _enemy = nullptr;
  std::vector<Transform*> _movePoint;
  float _speed = 2;
  float _distToAttack = 1.5f;
  float _moveDelay = 0;  // kept for the level data; the walker turns at a point without pausing
  float _timeBetwenAttack = 2;
  Animator* _animator = nullptr;
  EnemyController* _enemyController = nullptr;
  GameObject* _target = nullptr;
  float _atatckTime = 2;  // divisor of the attack interval
  float _nextAttackTime = 0;
  int i = 0;  // the current patrol point
  int _stepAttack = 0;  // 0: "Attack1" comes next, 1: "Attack2"
  Weak<Enemy> _subscribed;
};

}  // namespace ek
