/*
 * Ends a bullet at its first contact with a player, who takes damage, or with the ground; other
 * contacts let it fly on.
 */
#include "game/enemies/EnemyBullet.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "game/player/Player.h"

namespace ek {

void EnemyBullet::Bind(ClassBuilder<EnemyBullet>& b) {
  b.field("_damage", &EnemyBullet::_damage);
  b.field("_fx", &EnemyBullet::_fx);
  b.op("Die", &EnemyBullet::Die);
}

void EnemyBullet::OnTriggerEnter(Collider2D& other) {
  // Contacts recorded in the same physics step arrive after the bullet has ended: ignored.
  if (_ended) return;
  GameObject& touched = other.gameObject();
  if (auto* player = touched.GetComponent<Player>()) {
    player->TakeDamage(_damage);
    Die();
  }
  // A touched player that also carries the ground tag gets here after Die has run; the second call
  // returns at once.
  if (touched.CompareTag(GroundTag)) Die();
}

void EnemyBullet::Die() {
  if (_ended) return;
  // Set before the effect is spawned, so one bullet leaves one effect.
  _ended = true;
  if (_fx.valid()) Instantiate(_fx, transform().position(), Vec3{}, nullptr);
  Destroy(&gameObject());
}

EK_REGISTER(EnemyBullet)

}  // namespace ek
