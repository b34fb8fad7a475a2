#include "game/player/PlayerAttack.h"

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerMover.h"

namespace ek {

void PlayerAttack::Bind(ClassBuilder<PlayerAttack>& b) {
  b.state("_animator", &PlayerAttack::_animator);
  b.field("_attackTime", &PlayerAttack::_attackTime);
  b.state("_nextAttackTime", &PlayerAttack::_nextAttackTime);
  b.field("_arrowTemplate", &PlayerAttack::_arrowTemplate);
  b.field("_spawnPoint", &PlayerAttack::_spawnPoint);
  b.state("IsCanAttack", &PlayerAttack::IsCanAttack);
  b.op("SwordAttack", &PlayerAttack::SwordAttack);
  b.op("CanAttack", &PlayerAttack::CanAttack);
  b.op("CantAttack", &PlayerAttack::CantAttack);
  b.op("BowAttack", &PlayerAttack::BowAttack);
}

void PlayerAttack::Start() { _animator = GetComponent<Animator>(); }

void PlayerAttack::SwordAttack() {
  if (!IsCanAttack || !AnswersControls()) return;
  // The next time is kept as a float: the clock is compared at that precision too, or a
  // next time rounded down would let an attack through exactly at it.
  const double now = time().time;
  if (!(static_cast<float>(now) > _nextAttackTime)) return;
  AttackEvent.Raise();
  if (_animator) _animator->Play(AttackState);
  _nextAttackTime = static_cast<float>(now + 1.0 / _attackTime);
}

// The arrow takes the player's rotation, so its own right direction is the way the player faces.
void PlayerAttack::BowAttack() {
  if (!AnswersControls()) return;  // the button stays on screen over the death and the pause
  ShootEvent.Raise();
  if (!_spawnPoint || !_arrowTemplate.valid()) return;
  Instantiate(_arrowTemplate, _spawnPoint->position(), transform().eulerAngles());
}

bool PlayerAttack::IsPlayerDead() const {
  const auto* player = GetComponent<Player>();
  return player && player->IsDead();
}

// Under the pause panel a frozen enemy cannot be struck; a knight without a mover (a test
// rig, a cutscene figure) still answers while alive.
bool PlayerAttack::AnswersControls() const {
  const auto* mover = GetComponent<PlayerMover>();
  return mover ? mover->AnswersControls() : !IsPlayerDead();
}

EK_REGISTER(PlayerAttack)

}  // namespace ek
