/*
 * Walks an enemy around a closed route and sets its facing from its own rotation. Update stops at
 * IsOver, otherwise it runs MoveController for the step and then Flip. The route index _i is the
 * only progress kept between frames. The enemy's DieEvent ends the walk through MoveStop.
 */
#include "game/enemies/EnemyPatrol.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/Registry.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyMotion.h"

namespace ek {

namespace {

// The x component of the rotation quaternion of Euler angles in degrees (z, then x, then y
// applied): zero for any turn about the vertical axis alone.
float QuaternionX(Vec3 euler) {
  // A quaternion is built from half angles, hence the 0.5. For (0, 180, 0) both products contain
  // the sine of 0, so the result is exactly 0; for (90, 0, 0) it is sin 45, about 0.707.
  const float hx = euler.x * kDegToRad * 0.5f, hy = euler.y * kDegToRad * 0.5f, hz = euler.z * kDegToRad * 0.5f;
  return std::sin(hx) * std::cos(hy) * std::cos(hz) + std::cos(hx) * std::sin(hy) * std::sin(hz);
}

}  // namespace

void EnemyPatrol::Bind(ClassBuilder<EnemyPatrol>& b) {
  b.field("_enemy", &EnemyPatrol::_enemy);
  b.field("_speed", &EnemyPatrol::_speed);
  b.field("_moveDelay", &EnemyPatrol::_moveDelay);
  b.field("_movePoint", &EnemyPatrol::_movePoint);
  b.state("_i", &EnemyPatrol::_i);
  b.state("_animator", &EnemyPatrol::_animator);
  b.state("_controller", &EnemyPatrol::_controller);
  b.state("IsMove", &EnemyPatrol::IsMove);
  b.op("MoveStop", &EnemyPatrol::MoveStop);
}

void EnemyPatrol::OnEnable() {
  if (!_enemy) return;
  _enemy->DieEvent.Subscribe(this, &EnemyPatrol::MoveStop);
  _subscribed = _enemy;
}

void EnemyPatrol::OnDisable() {
  if (Enemy* enemy = _subscribed.get()) enemy->DieEvent.Unsubscribe(this, &EnemyPatrol::MoveStop);
  _subscribed.Reset(nullptr);
}

void EnemyPatrol::Start() {
  _animator = GetComponent<Animator>();
  _controller = GetComponent<EnemyController>();
}

void EnemyPatrol::Update() {
  if (_controller && _controller->IsOver) {
    SetWalk(false);
    return;
  }
  MoveController();
  Flip();
}

void EnemyPatrol::MoveController() {
  if (!IsMove || _movePoint.empty()) return;
  // Brings an index outside the route back to the first point before it is used.
  if (_i < 0 || _i >= static_cast<int>(_movePoint.size())) _i = 0;
  const Transform* point = _movePoint[static_cast<std::size_t>(_i)];
  if (!point) return;
  SetWalk(true);
  const Vec3 next = StepToward(transform().position(), point->position(), _speed * time().deltaTime);
  transform().SetPosition(next);
  // StepToward lands exactly on a point within reach, but always at depth 0, so a point counts
  // only if its own depth is practically 0 too. With two points, index 1 leads to (1 + 1) % 2 = 0.
  if (SamePoint(next, point->position())) _i = (_i + 1) % static_cast<int>(_movePoint.size());
}

// Any nonzero x component faces left, whatever its sign.
void EnemyPatrol::Flip() { FaceLeft(transform(), QuaternionX(transform().eulerAngles()) != 0.0f); }

void EnemyPatrol::MoveStop() { SetEnabled(false); }

void EnemyPatrol::SetWalk(bool walking) {
  if (_animator) _animator->SetBool(Move, walking);
}

EK_REGISTER(EnemyPatrol)

}  // namespace ek
