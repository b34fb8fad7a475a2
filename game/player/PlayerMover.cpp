#include "game/player/PlayerMover.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics2D.h"
#include "engine/services/Services.h"
#include "engine/ui/Joystick.h"
#include "game/player/Ladder.h"
#include "game/player/Player.h"

namespace ek {

void PlayerMover::Bind(ClassBuilder<PlayerMover>& b) {
  b.field("_joystick", &PlayerMover::_joystick);
  b.field("_moveSpeed", &PlayerMover::_moveSpeed);
  b.field("_ladderSpeed", &PlayerMover::_ladderSpeed);
  b.field("_jumpForce", &PlayerMover::_jumpForce);
  b.field("_groundChack", &PlayerMover::_groundChack);
  b.field("_range", &PlayerMover::_range);
  b.field("_whatIsGrounds", &PlayerMover::_whatIsGrounds);
  b.state("_animator", &PlayerMover::_animator);
  b.state("_rigidBody", &PlayerMover::_rigidBody);
  b.state("_moveHorizontal", &PlayerMover::_moveHorizontal);
  b.state("_moveVertical", &PlayerMover::_moveVertical);
  b.state("IsGrounds", &PlayerMover::IsGrounds);
  b.state("IsJump", &PlayerMover::IsJump);
  b.state("IsLadder", &PlayerMover::IsLadder);
  b.state("IsLadderMove", &PlayerMover::IsLadderMove);
  b.state("_hangsOnLadder", &PlayerMover::_hangsOnLadder);
  b.state("IsCanMove", &PlayerMover::IsCanMove);
  b.op("ResetVector", &PlayerMover::ResetVector);
  b.op("Jumping", &PlayerMover::Jumping);
}

void PlayerMover::Start() {
  _animator = GetComponent<Animator>();
  _rigidBody = GetComponent<Body>();
}

void PlayerMover::FixedUpdate() {
  if (!IsCanMove) {
    ResetVector();
    return;
  }
  OnJump();
  JoystickHorizontal();
  JoystickVertical();
}

void PlayerMover::Update() {
  if (AnswersControls() && services().input.TakeKeyDown(Key::Space)) Jumping();
}

// The ground test: is any ground collider within `_range` of the feet?
void PlayerMover::OnJump() {
  if (!_groundChack) return;
  const Vec2 feet = _groundChack->position().xy();
  IsGrounds = Physics2D::OverlapCircle(scene(), feet, _range, _whatIsGrounds) != nullptr;
  IsJump = !IsGrounds;
}

void PlayerMover::JoystickHorizontal() {
  if (_joystick) _moveHorizontal = _joystick->Horizontal();
  MoveHorizontal();
}

void PlayerMover::MoveHorizontal() {
  if (_rigidBody) _rigidBody->SetVelocity({_moveSpeed * _moveHorizontal, _rigidBody->velocity().y});
  SetAnimatorBool(Walk, _moveHorizontal != 0);
  // At exactly 0 the player keeps facing the last way it went.
  if (_moveHorizontal > 0) transform().SetEulerAngles({0, 0, 0});
  else if (_moveHorizontal < 0) transform().SetEulerAngles({0, 180, 0});
}

void PlayerMover::JoystickVertical() {
  if (_joystick) _moveVertical = _joystick->Vertical();
  if (IsLadder) {
    MoveVertical();
    return;
  }
  SetAnimatorSpeed(1);
  SetAnimatorBool(Ladder, false);
  SetGravityScale(kGravityScale);
}

// On a ladder a clear push up or down climbs; a released stick (both axes 0) after a climb
// hangs the player still with the climbing animation frozen; anything in between leaves the
// step of MoveHorizontal and the current gravity as they are. Keys and pads give a vertical
// axis of exactly 0 while walking, so only both axes at 0 mean "released": walking out of a
// ladder works as anywhere, and so does a jump until the next climb.
void PlayerMover::MoveVertical() {
  if (_moveVertical >= kClimbThreshold || _moveVertical <= -kClimbThreshold) {
    // The sideways drift is the raw axis: at most one unit per second on a ladder; at its top
    // the knight walks off at his own pace.
    const float sideways = AtLadderTop() ? _moveSpeed * _moveHorizontal : _moveHorizontal;
    if (_rigidBody) _rigidBody->SetVelocity({sideways, ClimbSpeed()});
    SetAnimatorBool(Ladder, true);
    SetAnimatorSpeed(1);
    SetGravityScale(0);
    IsLadderMove = true;
    _hangsOnLadder = true;
  } else if (_moveVertical == 0 && _moveHorizontal == 0 && _hangsOnLadder) {
    if (_rigidBody) _rigidBody->SetVelocity({0, 0});
    SetAnimatorSpeed(0);
  }
}

void PlayerMover::SetLadder(ek::Ladder* ladder) {
  _ladder = ladder;
  IsLadder = ladder != nullptr;
}

// Up a ladder the feet stop level with its top, where the ledge beside it is: the knight
// stands there to step off, never climbing a body height on into the air.
float PlayerMover::ClimbSpeed() const {
  const float speed = _moveVertical * _ladderSpeed;
  const ek::Ladder* ladder = _ladder.get();
  if (speed <= 0 || !ladder || !_groundChack) return speed;
  const float room = ladder->Top() - _groundChack->position().y;
  return std::clamp(room / Time::kFixedStep, 0.0f, speed);
}

bool PlayerMover::AtLadderTop() const {
  const ek::Ladder* ladder = _ladder.get();
  return ladder && _groundChack && _groundChack->position().y >= ladder->Top() - kLadderTopTolerance;
}

void PlayerMover::Jumping() {
  if (!IsGrounds || IsJump || !AnswersControls()) return;
  JumpEvent.Raise();
  if (IsLadder) {
    // A jump leaves the ladder: gravity back, no hanging still until the next climb.
    _hangsOnLadder = false;
    SetGravityScale(kGravityScale);
    SetAnimatorSpeed(1);
  }
  if (_rigidBody) _rigidBody->SetVelocity(Vec2{0, 1} * _jumpForce);
  if (_animator) _animator->SetTrigger(Jump);
}

void PlayerMover::ResetVector() {
  if (_rigidBody) _rigidBody->SetVelocity({0, 0});
  SetGravityScale(kGravityScale);
  SetAnimatorBool(Walk, false);
  IsCanMove = false;
}

bool PlayerMover::IsPlayerDead() const {
  const auto* player = GetComponent<Player>();
  return player && player->IsDead();
}

void PlayerMover::SetGravityScale(float scale) {
  if (_rigidBody) _rigidBody->SetGravityScale(scale);
}

void PlayerMover::SetAnimatorSpeed(float speed) {
  if (_animator) _animator->SetSpeed(speed);
}

void PlayerMover::SetAnimatorBool(const char* name, bool value) {
  if (_animator) _animator->SetBool(name, value);
}

EK_REGISTER(PlayerMover)

}  // namespace ek
