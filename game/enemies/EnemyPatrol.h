#pragma once
// EnemyPatrol: a walker that never attacks; it walks its closed route of patrol points. A point
// counts as reached only on exact arrival (depth included), and the walker's facing comes
// from its rotation as a quaternion, so a walker turned about the vertical axis alone always
// faces right.
#include <vector>

#include "engine/scene/GameObject.h"

namespace ek {

class Animator;
class Enemy;
class EnemyController;

class EnemyPatrol : public Component {
  EK_COMPONENT(EnemyPatrol)
 public:
  static void Bind(ClassBuilder<EnemyPatrol>& b);

  static constexpr const char* Move = "Walk";

  bool IsMove = true;  // steps run only while it is true

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void MoveController();
  void Flip();
  void MoveStop();
  void SetWalk(bool walking);

  Enemy* _enemy = nullptr;
  float _speed = 2;
  float _moveDelay = 0;  // kept for the level data; the walker turns at a point without pausing
  std::vector<Transform*> _movePoint;
  int _i = 0;
  Animator* _animator = nullptr;
  EnemyController* _controller = nullptr;
  Weak<Enemy> _subscribed;
};

}  // namespace ek
