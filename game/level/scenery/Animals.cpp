/*
 * Walks an object along a list of points with a small state machine driven by the physics step.
 * Mover heads for the point at _numberPoints while IscanMove is true; on arrival it turns the
 * object, clears the flag, advances the index and starts MoveDelay, which sets the flag again
 * after the pause. An empty list or a null point leaves the object where it is.
 */
#include "game/level/scenery/Animals.h"

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"

namespace ek {

void Animals::Bind(ClassBuilder<Animals>& b) {
  b.field("_movePoint", &Animals::_movePoint);
  b.field("_speed", &Animals::_speed);
  b.field("_moveDelay", &Animals::_moveDelay);
  b.state("_animator", &Animals::_animator);
  b.state("_numberPoints", &Animals::_numberPoints);
  b.state("IscanMove", &Animals::IscanMove);
  b.state("IsRight", &Animals::IsRight);
}

void Animals::Start() { _animator = GetComponent<Animator>(); }

void Animals::FixedUpdate() { Mover(); }

void Animals::Mover() {
  if (_movePoint.empty()) return;
  Transform* point = _movePoint[static_cast<std::size_t>(_numberPoints)];
  if (!point) return;
  const Vec3 target = point->position();
  if (IscanMove) {
    if (_animator) _animator->SetBool(Move, true);
    transform().SetPosition(MoveTowards(transform().position(), target, _speed * Time::kFixedStep));
  }
  const Vec3 gap = target - transform().position();
  if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z < ArrivalSquared) {
    Flip();
    if (_animator) _animator->SetBool(Move, false);
    IscanMove = false;
    ++_numberPoints;
    StartCoroutine(MoveDelay());
  }
  // Wrapping in the same step keeps the next lookup in range: with three points the index goes 0,
  // 1, 2, then 3 becomes 0 here.
  if (_numberPoints == static_cast<int>(_movePoint.size())) _numberPoints = 0;
}

void Animals::Flip() {
  IsRight = !IsRight;
  Vec3 scale = transform().localScale();
  // Negating keeps the size and mirrors the picture: 2 becomes -2, and 2 again at the next turn.
  scale.x = -scale.x;
  transform().SetLocalScale(scale);
}

Routine Animals::MoveDelay() {
  co_await WaitForSeconds(_moveDelay);
  IscanMove = true;
}

EK_REGISTER(Animals)

}  // namespace ek
