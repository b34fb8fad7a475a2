/*
 * Carries out an enemy's melee blow and its shot; each is a separate entry point, registered by
 * name in Bind.
 */
#include "game/enemies/EnemyAttack.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "game/player/Player.h"

namespace ek {

void EnemyAttack::Bind(ClassBuilder<EnemyAttack>& b) {
  b.field("_damage", &EnemyAttack::_damage);
  b.field("_attackPoint", &EnemyAttack::_attackPoint);
  b.field("_range", &EnemyAttack::_range);
  b.field("_whatIsPlayer", &EnemyAttack::_whatIsPlayer);
  b.field("_bullet", &EnemyAttack::_bullet);
  b.field("_shootPoint", &EnemyAttack::_shootPoint);
  b.op("OnAttack", &EnemyAttack::OnAttack);
  b.op("OnShootBullet", &EnemyAttack::OnShootBullet);
}

void EnemyAttack::OnAttack() {
  if (!_attackPoint) return;
  // Yields a single collider, so one blow damages at most one player; if that collider's own
  // object has no Player, nobody is hurt.
  Collider2D* hit = Physics2D::OverlapCircle(scene(), _attackPoint->position().xy(), _range, _whatIsPlayer);
  if (!hit) return;
  if (auto* player = hit->gameObject().GetComponent<Player>()) player->TakeDamage(_damage);
}

void EnemyAttack::OnShootBullet() {
  // Spawned without a parent, the bullet does not follow the enemy; it takes this object's
  // rotation, not the shoot point's.
  if (_shootPoint && _bullet.valid()) Instantiate(_bullet, _shootPoint->position(), transform().eulerAngles(), nullptr);
  ShootEvent.Raise();
}

EK_REGISTER(EnemyAttack)

}  // namespace ek
