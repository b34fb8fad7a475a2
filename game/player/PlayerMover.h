#pragma once
// PlayerMover: turns the on-screen joystick into the player's motion. Walking left and right
// (turning to face the way it goes), jumping from the ground, and climbing ladders with
// gravity off. Dialogs, pause, the finish zone and death stop the player through IsCanMove
// and ResetVector; PlayerCollision tells it when the player is inside a ladder.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace ek {

class Animator;
class Body;
class Joystick;
class Ladder;
class Transform;

class PlayerMover : public Component {
  EK_COMPONENT(PlayerMover)
 public:
  static void Bind(ClassBuilder<PlayerMover>& b);

  // Animation parameter names.
  static constexpr const char* Walk = "Walk";      // boolean
  static constexpr const char* Jump = "Jump";      // trigger
  static constexpr const char* Ladder = "Ladder";  // boolean

  // A ladder is climbed only when the stick is pushed at least this far up or down.
  static constexpr float kClimbThreshold = 0.4f;
  static constexpr float kGravityScale = 2;
  // How near the top of a ladder the feet count as at it (one climbing step is 0.06).
  static constexpr float kLadderTopTolerance = 0.02f;

  // Stops the body (velocity 0, gravity scale 2, "Walk" off) and holds the player still.
  void ResetVector();
  // Jumps when the last ground test found ground and the player is free to move: a knight
  // held by a dialog, the pause or the finish neither jumps nor plays the jump.
  void Jumping();
  // Whether the knight answers the controls now (his buttons and keys): not while a dialog, the
  // pause or the finish holds him, nor once he is dead.
  bool AnswersControls() const { return IsCanMove && !IsPlayerDead(); }

  Event<> JumpEvent;  // a jump has started

  bool IsLadder = false;    // inside a ladder's trigger area; written by PlayerCollision
  // The ladder the player is inside, null for none (sets IsLadder).
  void SetLadder(ek::Ladder* ladder);  // the animation parameter "Ladder" hides the class
  bool IsCanMove = true;    // dialogs, pause, the finish zone and death hold the player with it

  bool IsGrounds = false;     // result of the last ground test
  bool IsJump = false;        // always the opposite of IsGrounds after a ground test
  bool IsLadderMove = false;  // set by the first climbing step of the scene, never cleared

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void OnJump();
  void JoystickHorizontal();
  void MoveHorizontal();
  void JoystickVertical();
  void MoveVertical();
  void SetGravityScale(float scale);
  void SetAnimatorSpeed(float speed);
  void SetAnimatorBool(const char* name, bool value);
  bool IsPlayerDead() const;
  float ClimbSpeed() const;
  bool AtLadderTop() const;

  Joystick* _joystick = nullptr;
  float _moveSpeed = 5;
  float _ladderSpeed = 3;
  float _jumpForce = 9;
  Transform* _groundChack = nullptr;
  float _range = 0.2f;
  LayerMask _whatIsGrounds;
  Animator* _animator = nullptr;
  Body* _rigidBody = nullptr;
  float _moveHorizontal = 0;
  float _moveVertical = 0;
  bool _hangsOnLadder = false;  // a climb came after the last jump: a released stick hangs
  Weak<ek::Ladder> _ladder;     // the one IsLadder is about (a carried ladder moves)
};

}  // namespace ek
