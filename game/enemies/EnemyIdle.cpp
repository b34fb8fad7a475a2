/*
 * Turns the player's entering and leaving of a trigger area into the shooter's IsShoot flag, and
 * shuts area and shooter down on the enemy's DieEvent. Colliders whose object has no Player are
 * ignored.
 */
#include "game/enemies/EnemyIdle.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/ShootIdleEnemy.h"
#include "game/player/Player.h"

namespace ek {

void EnemyIdle::Bind(ClassBuilder<EnemyIdle>& b) {
  b.field("_shoot", &EnemyIdle::_shoot);
  b.field("_enemy", &EnemyIdle::_enemy);
  b.op("Die", &EnemyIdle::Die);
}

void EnemyIdle::OnEnable() {
  if (!_enemy) return;
  _enemy->DieEvent.Subscribe(this, &EnemyIdle::Die);
  _subscribed = _enemy;
}

void EnemyIdle::OnDisable() {
  if (Enemy* enemy = _subscribed.get()) enemy->DieEvent.Unsubscribe(this, &EnemyIdle::Die);
  _subscribed.Reset(nullptr);
}

void EnemyIdle::OnTriggerEnter(Collider2D& other) {
  if (!_shoot || !other.gameObject().GetComponent<Player>()) return;
  _shoot->IsShoot = true;
  // Shoot checks its own next shot time, so leaving and re-entering quickly does not fire faster
  // than the cadence.
  _shoot->Shoot();  // the first shot does not wait for the next frame
}

void EnemyIdle::OnTriggerExit(Collider2D& other) {
  if (_shoot && other.gameObject().GetComponent<Player>()) _shoot->IsShoot = false;
}

void EnemyIdle::Die() {
  if (auto* area = GetComponent<BoxCollider>()) area->SetEnabled(false);
  // The shooter is looked up on the first child, not taken from _shoot, so the order of the
  // children matters.
  const auto& children = transform().children();
  if (!children.empty())
    if (auto* shooter = children.front()->gameObject().GetComponent<ShootIdleEnemy>()) shooter->SetEnabled(false);
  SetEnabled(false);
}

EK_REGISTER(EnemyIdle)

}  // namespace ek
