/*
 * Trigger events only set a flag here; Update polls that flag every frame and starts a coroutine
 * when no cycle is running. IsCanShoot follows the player, while _isShoot is held by the
 * coroutine, so leaving the area blocks the next cycle but not the current one.
 */
#include "game/level/traps/ArrowTrap.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

void ArrowTrap::Bind(ClassBuilder<ArrowTrap>& b) {
  b.field("_trigger", &ArrowTrap::_trigger);
  b.field("_arrowTemplate", &ArrowTrap::_arrowTemplate);
  b.field("_spawnPoint", &ArrowTrap::_spawnPoint);
  b.field("_spawnTime", &ArrowTrap::_spawnTime);
  b.field("_animator", &ArrowTrap::_animator);
  b.state("_isShoot", &ArrowTrap::_isShoot);
  b.state("IsCanShoot", &ArrowTrap::IsCanShoot);
  b.op("ShootAction", &ArrowTrap::ShootAction);
  b.op("ShootOff", &ArrowTrap::ShootOff);
}

void ArrowTrap::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &ArrowTrap::ShootAction);
  _trigger->PlayerExit.Subscribe(this, &ArrowTrap::ShootOff);
  // OnDisable unsubscribes through this weak copy, so it reaches the trigger subscribed to here
  // even if _trigger has changed since.
  _subscribed = _trigger;
}

void ArrowTrap::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) {
    trigger->PlayerEnter.Unsubscribe(this, &ArrowTrap::ShootAction);
    trigger->PlayerExit.Unsubscribe(this, &ArrowTrap::ShootOff);
  }
  _subscribed.Reset(nullptr);
  // A trap switched off ends its cycle here: a deactivated object's routines stop for good,
  // and the trap would otherwise stay "cycling" and never shoot again once it came back.
  StopAllCoroutines();
  _isShoot = true;
}

void ArrowTrap::Update() { ShootOnn(); }

void ArrowTrap::ShootAction() { IsCanShoot = true; }
void ArrowTrap::ShootOff() { IsCanShoot = false; }

void ArrowTrap::ShootOnn() {
  if (IsCanShoot && _isShoot) StartCoroutine(SpawnArrow());
}

Routine ArrowTrap::SpawnArrow() {
  if (_animator) _animator->SetBool(Action, true);
  // Cleared before the first wait, so the Updates that run during the cycle start no second one.
  _isShoot = false;
  co_await WaitForSeconds(WindUpSeconds);
  if (_animator) _animator->SetBool(Action, false);
  // Without a spawn point the arrow starts at the trap itself; its rotation is the trap's in both
  // cases.
  const Vec3 from = _spawnPoint ? _spawnPoint->position() : transform().position();
  if (_arrowTemplate.valid()) Instantiate(_arrowTemplate, from, transform().eulerAngles());
  // With the default _spawnTime of 1, shots come about 2 + 1 = 3 seconds apart.
  co_await WaitForSeconds(_spawnTime);
  _isShoot = true;
}

EK_REGISTER(ArrowTrap)

}  // namespace ek
