/*
 * Damages a Player found on the object of an entering collider, and shuts down when the enemy
 * raises DieEvent. The handler is attached in OnEnable and removed in OnDisable.
 */
#include "game/enemies/EnemyHitBox.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

namespace ek {

void EnemyHitBox::Bind(ClassBuilder<EnemyHitBox>& b) {
  b.field("_damage", &EnemyHitBox::_damage);
  b.field("_enemy", &EnemyHitBox::_enemy);
  b.op("ActivFalse", &EnemyHitBox::ActivFalse);
}

void EnemyHitBox::OnEnable() {
  if (!_enemy) return;
  _enemy->DieEvent.Subscribe(this, &EnemyHitBox::ActivFalse);
  _subscribed = _enemy;
}

void EnemyHitBox::OnDisable() {
  if (Enemy* enemy = _subscribed.get()) enemy->DieEvent.Unsubscribe(this, &EnemyHitBox::ActivFalse);
  _subscribed.Reset(nullptr);
}

void EnemyHitBox::OnTriggerEnter(Collider2D& other) {
  if (auto* player = other.gameObject().GetComponent<Player>()) player->TakeDamage(_damage);
}

// Deactivates the whole object, not just this component, so everything else on it stops as well.
void EnemyHitBox::ActivFalse() { gameObject().SetActive(false); }

EK_REGISTER(EnemyHitBox)

}  // namespace ek
