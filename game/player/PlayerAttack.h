#pragma once
// PlayerAttack: starts sword attacks, at most `_attackTime` per second, and fires the bow by
// spawning an arrow. The strike itself is dealt by Hit, which the attack animation calls.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace ek {

class Animator;
class Transform;

class PlayerAttack : public Component {
  EK_COMPONENT(PlayerAttack)
 public:
  static void Bind(ClassBuilder<PlayerAttack>& b);

  static constexpr const char* AttackState = "Attack";  // animation state of a sword attack

  // Starts a sword attack when allowed and the game time is strictly past the next time.
  void SwordAttack();
  void CanAttack() { IsCanAttack = true; }
  void CantAttack() { IsCanAttack = false; }
  // Fires one arrow the way the player faces; no rate limit, ignores IsCanAttack. Both
  // attacks do nothing once the player is dead.
  void BowAttack();

  Event<> AttackEvent;  // a sword attack has started
  Event<> ShootEvent;   // an arrow has been fired

  bool IsCanAttack = true;

  void Start() override;

 private:
  bool IsPlayerDead() const;
  bool AnswersControls() const;

  Animator* _animator = nullptr;
  float _attackTime = 2;      // sword attacks per second
  float _nextAttackTime = 0;  // game time that must be passed before the next attack
  Prefab _arrowTemplate;
  Transform* _spawnPoint = nullptr;
};

}  // namespace ek
