/*
 * Moves a platform towards whatever _movePoint2 currently holds, so reversing is just a swap of
 * the two points. The lever's event sets _isCanMove and switches the animation; from then on
 * Update calls MovePlatform each frame, and nothing here clears the flag. Enter and exit events
 * from the underside area keep a count that MovePlatform checks before it descends.
 */
#include "game/level/platforms/Elevator.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/Registry.h"
#include "game/level/triggers/Lever.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

void Elevator::Bind(ClassBuilder<Elevator>& b) {
  b.field("_lever", &Elevator::_lever);
  b.field("_movePoint1", &Elevator::_movePoint1);
  b.field("_movePoint2", &Elevator::_movePoint2);
  b.field("_animator", &Elevator::_animator);
  b.field("_speed", &Elevator::_speed);
  b.field("_underside", &Elevator::_underside);
  b.state("_isCanMove", &Elevator::_isCanMove);
  b.state("_isRight", &Elevator::_isRight);
  b.state("_playerBeneath", &Elevator::_playerBeneath);
  b.op("PlatformController", &Elevator::PlatformController);
  b.op("ChangeAnimation", &Elevator::ChangeAnimation);
}

void Elevator::OnEnable() {
  if (_underside) {
    _underside->PlayerEnter.Subscribe(this, &Elevator::PlayerBeneath);
    _underside->PlayerExit.Subscribe(this, &Elevator::PlayerGone);
    _undersideSubscribed = _underside;
  }
  if (!_lever) return;
  _lever->ActionLever.Subscribe(this, &Elevator::PlatformController);
  _lever->ActionLever.Subscribe(this, &Elevator::ChangeAnimation);
  _subscribed = _lever;
}

void Elevator::OnDisable() {
  if (Lever* lever = _subscribed.get()) {
    lever->ActionLever.Unsubscribe(this, &Elevator::PlatformController);
    lever->ActionLever.Unsubscribe(this, &Elevator::ChangeAnimation);
  }
  _subscribed.Reset(nullptr);
  if (TriggerAction* underside = _undersideSubscribed.get()) {
    underside->PlayerEnter.Unsubscribe(this, &Elevator::PlayerBeneath);
    underside->PlayerExit.Unsubscribe(this, &Elevator::PlayerGone);
  }
  _undersideSubscribed.Reset(nullptr);
  // Exits that happen while unsubscribed are not counted, so a kept count could go on blocking
  // descents after the next enable.
  _playerBeneath = 0;
}

void Elevator::Update() {
  if (_isCanMove) MovePlatform();
}

void Elevator::PlatformController() { _isCanMove = true; }

void Elevator::ChangeAnimation() {
  // The value from before the flip is the one shown: the first call sets MoveRight true and
  // MoveLeft false, the second the reverse. The flag flips even without an animator.
  const bool right = _isRight;
  _isRight = !_isRight;
  if (!_animator) return;
  _animator->SetBool(MoveRight, right);  // always MoveRight first, then MoveLeft
  _animator->SetBool(MoveLeft, !right);
}

void Elevator::MovePlatform() {
  if (!_movePoint2) return;
  const float step = _speed * time().deltaTime;
  const Vec3 target = _movePoint2->position();
  // With the player beneath, a platform at y 5 heading for y 2 turns back, while one heading for y
  // 8, or level at y 5, moves on.
  if (_playerBeneath > 0 && target.y < transform().position().y) {
    // Coming down onto the player would press him into the floor: it turns back, as at an end.
    ChangePosition();
    ChangeAnimation();
    return;
  }
  const Vec2 planar = MoveTowards(transform().position().xy(), target.xy(), step);
  transform().SetPosition({planar.x, planar.y, 0});
  // The test is in three coordinates: an end point off the plane is never reached.
  const Vec3 gap = target - transform().position();
  // Both sides are squared, which saves a square root: 1e-10 means nearer than 0.00001 units.
  if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z < ArrivalSquared) {
    ChangePosition();
    ChangeAnimation();
  }
}

void Elevator::ChangePosition() { std::swap(_movePoint1, _movePoint2); }

EK_REGISTER(Elevator)

}  // namespace ek
