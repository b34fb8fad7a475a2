#pragma once
// Elevator: a platform that stands still until its lever is used, then shuttles between its two
// end points for the rest of the level, switching its animation at each end. It moves its
// object directly every frame; a kinematic body on it carries whoever rides along. Coming down
// onto the player (in `_underside`, a trigger area just under the platform) it turns back up, as
// at an end: it would press him into the floor.
#include "engine/scene/GameObject.h"

namespace ek {

class Animator;
class Lever;
class TriggerAction;

class Elevator : public Component {
  EK_COMPONENT(Elevator)
 public:
  static void Bind(ClassBuilder<Elevator>& b);

  static constexpr const char* MoveRight = "MoveRight";
  static constexpr const char* MoveLeft = "MoveLeft";
  // Squared distance below which the elevator counts as arrived.
  static constexpr float ArrivalSquared = 1e-10f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PlatformController();  // the lever was used: from now on the elevator moves
  void ChangeAnimation();     // at the lever and at every arrival
  void MovePlatform();
  void ChangePosition();      // the end just reached becomes _movePoint1
  void PlayerBeneath() { ++_playerBeneath; }
  void PlayerGone() { _playerBeneath = _playerBeneath > 0 ? _playerBeneath - 1 : 0; }

  Lever* _lever = nullptr;
  Transform* _movePoint1 = nullptr;
  Transform* _movePoint2 = nullptr;
  Animator* _animator = nullptr;
  float _speed = 1;
  bool _isCanMove = false;
  bool _isRight = true;
  TriggerAction* _underside = nullptr;  // optional
  int _playerBeneath = 0;               // the player's colliders in `_underside`
  Weak<Lever> _subscribed;  // where our handlers are, so OnDisable removes them there
  Weak<TriggerAction> _undersideSubscribed;
};

}  // namespace ek
